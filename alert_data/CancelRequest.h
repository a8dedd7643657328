#ifndef CANCEL_REQUEST_H
#define CANCEL_REQUEST_H

// Asks the server to cancel whatever a connection is running, as libpq's
// PQcancel does, but from a short-lived thread of its own: PQcancel opens
// a connection of its own and waits until the server has handled the
// request, which a server that hangs or a host that has gone never does.
// So neither the thread that asks nor the one waiting for the query can be
// held by it. The cancel data is made once, when the connection opens.
//
// Owner: the connection's owner. Thread: the connection's thread; the
// cancel data is shared with the sending threads, which may outlive this
// object.

#include <memory>

typedef struct pg_conn PGconn;
typedef struct pg_cancel PGcancel;

class CancelRequest
{
public:
	explicit CancelRequest(PGconn* connection);

	bool IsValid() const { return fCancel != nullptr; }
	void Send() const;

private:
	std::shared_ptr<PGcancel> fCancel;
};

#endif  // CANCEL_REQUEST_H
