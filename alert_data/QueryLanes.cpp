#include "QueryLanes.h"

#include "AlertResult.h"

QueryLanes::QueryLanes(int32 defaultTimeoutSeconds)
{
	for (std::unique_ptr<AlertConnection>& lane : fLanes)
		lane = std::make_unique<AlertConnection>(defaultTimeoutSeconds);
}

QueryLanes::~QueryLanes()
{
	Interrupt();
	Settle();
	Close();
}

status_t QueryLanes::Connect(const char* host, const char* dbName)
{
	Close();
	fHost = host != nullptr ? host : "";
	fDbName = dbName;
	status_t status = Main().Connect(host, dbName);
	fMainWasOpen = status == B_OK;
	for (int32 lane = 1; lane < kCount && fMainWasOpen; lane++)
		_OpenLane(lane);
	return status;
}

// One that cannot be opened leaves the rest closed too: the refresh then
// runs on the main connection, and a server that keeps the attempt waiting
// costs one time-out, not four.
void QueryLanes::_OpenLane(int32 lane)
{
	if (lane > 1 && !fLanes[lane - 1]->IsOpen())
		return;
	// The main connection's address too, so the name is not looked up again.
	std::string host = Main().Host();
	std::string port = Main().Port();
	std::string address = Main().HostAddr();
	if (fLanes[lane]->Connect(host.c_str(), fDbName.c_str(), port.c_str(),
	                          address.empty() ? nullptr : address.c_str()) != B_OK)
		fLanes[lane]->Close();
}

void QueryLanes::Close()
{
	// Closing alone would leave a statement running until the server
	// noticed.
	for (int32 lane = 0; lane < kCount; lane++) {
		if (fSent[lane])
			fLanes[lane]->SendCancel();
		fSent[lane].reset();
		fLanes[lane]->Close();
	}
	fMainWasOpen = false;
}

// The main connection is not asked first: a refresh on a server that has
// gone reports what the server said as it went, as it always has, and the
// next refresh opens it again.
void QueryLanes::Reopen()
{
	if (fMainWasOpen && Main().IsBroken() && !IsInterrupted())
		static_cast<void>(Main().Connect(fHost.c_str(), fDbName.c_str()));
	if (Main().IsBroken())
		return;
	for (int32 lane = 1; lane < kCount && !IsInterrupted(); lane++) {
		if (!fLanes[lane]->IsOpen())
			_OpenLane(lane);
	}
}

bool QueryLanes::CanDispatch() const
{
	for (const std::unique_ptr<AlertConnection>& lane : fLanes) {
		if (!lane->IsSet())
			return false;
	}
	return !IsInterrupted();
}

void QueryLanes::Dispatch(int32 lane, const std::string& sql, bool singleRow)
{
	_Drain(lane);
	// A text that could not be sent runs again when it is taken, and fails
	// there as it would have.
	if (fLanes[lane]->Send(sql.c_str(), singleRow).status == B_OK)
		fSent[lane] = sql;
}

QueryOutcome QueryLanes::Run(int32 lane, const std::string& sql, AlertResult* result,
                             QueryWait* wait)
{
	if (!_Take(lane, sql))
		return Main().Run(sql.c_str(), result, wait);
	result->Clear();
	return fLanes[lane]->Collect(result, nullptr, wait);
}

QueryOutcome QueryLanes::Stream(int32 lane, const std::string& sql,
                                const AlertConnection::RowHandler& row, QueryWait* wait)
{
	if (!_Take(lane, sql))
		return Main().Stream(sql.c_str(), row, wait);
	return fLanes[lane]->Collect(nullptr, row, wait);
}

// True when sql is what lane has in the server. Otherwise the main
// connection is made free for it.
bool QueryLanes::_Take(int32 lane, const std::string& sql)
{
	if (fSent[lane] && *fSent[lane] == sql) {
		fSent[lane].reset();
		return true;
	}
	_Drain(lane);
	_Drain(0);
	return false;
}

// Only a refresh cut short leaves texts in the server; they are cancelled
// all at once rather than each as its turn comes. A cancel is never sent to
// a lane that goes on to its next text: a late one would hit that.
void QueryLanes::Settle()
{
	for (int32 lane = 0; lane < kCount && IsInterrupted(); lane++) {
		if (fSent[lane])
			fLanes[lane]->SendCancel();
	}
	for (int32 lane = 0; lane < kCount; lane++)
		_Drain(lane);
}

void QueryLanes::_Drain(int32 lane)
{
	if (!fSent[lane])
		return;
	fSent[lane].reset();
	static_cast<void>(fLanes[lane]->Collect(nullptr, nullptr, nullptr));
}

void QueryLanes::Interrupt()
{
	for (std::unique_ptr<AlertConnection>& lane : fLanes)
		lane->Interrupt();
}

void QueryLanes::ClearInterrupt()
{
	for (std::unique_ptr<AlertConnection>& lane : fLanes)
		lane->ClearInterrupt();
}
