#include "CancelRequest.h"

#include <libpq-fe.h>

#include <system_error>
#include <thread>

CancelRequest::CancelRequest(PGconn* connection)
{
	PGcancel* cancel = PQgetCancel(connection);
	if (cancel != nullptr)
		fCancel = std::shared_ptr<PGcancel>(cancel, PQfreeCancel);
}

void CancelRequest::Send() const
{
	if (fCancel == nullptr)
		return;
	try {
		std::thread([cancel = fCancel] {
			// libpq's own limit for the text it may write here.
			char error[256];
			static_cast<void>(PQcancel(cancel.get(), error, sizeof(error)));
		}).detach();
	} catch (const std::system_error&) {
		// No thread to spare: the query then ends when the connection closes.
	}
}
