#include "AlertConnection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <EscapedText.h>
#include <LineWriter.h>

#include "AlertResult.h"
#include "CancelRequest.h"
#include "LibpqLoader.h"
#include "QueryWait.h"

namespace {

typedef WakeSignal::Clock Clock;

const char* const kTimedOut = "timeout expired\n";
const char* const kAbandoned = "connection attempt abandoned\n";
const char* const kNoConnection = "no connection to the server\n";
const char* const kInterrupted = "query interrupted\n";

// How long an interrupted query may take to end once the server has been
// asked to cancel it, and how often the request is repeated meanwhile (one
// that reaches the server before the query does is lost).
const auto kCancelGrace = std::chrono::milliseconds(500);
const auto kCancelRepeat = std::chrono::milliseconds(150);
// Reads that an idle connection's check makes at most: the parting message,
// then the end of the stream.
constexpr int32 kIdleReads = 4;

// libpq's own notice processor prints a server's notices (a WARNING as the
// server goes down) raw, with a blocking write on the caller's thread; they
// go out as the failure lines do.
void write_notice(void*, const char* message)
{
	EscapedText text(message, EscapedText::LineBreaks::kKeep);
	LineWriter::Standard().Write(LineWriter::kError, text.c_str());
}

QueryOutcome Failure(status_t code, ExecStatusType status, const char* message)
{
	QueryOutcome outcome;
	outcome.status = code;
	outcome.statusName = PQresStatus(status);
	outcome.message = message != nullptr ? message : "";
	outcome.summary = QueryOutcome::FirstLine(outcome.message);
	return outcome;
}

QueryOutcome FailureOf(const PGresult* result)
{
	QueryOutcome outcome = Failure(B_ERROR, PQresultStatus(result), PQresultErrorMessage(result));
	if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY))
		outcome.summary = QueryOutcome::FirstLine(primary);
	return outcome;
}

// Each host of a host list gets the whole limit, as libpq gives it.
std::string HostAndPort(PGconn* attempt)
{
	const char* host = PQhost(attempt);
	const char* port = PQport(attempt);
	return std::string(host != nullptr ? host : "") + ":" + (port != nullptr ? port : "");
}

std::string Text(const char* text)
{
	return text != nullptr ? text : "";
}

const char* Setting(const std::string& text)
{
	return text.empty() ? nullptr : text.c_str();
}

WakeSignal::Deadline DeadlineAfter(int32 seconds)
{
	if (seconds <= 0)
		return std::nullopt;
	return Clock::now() + std::chrono::seconds(seconds);
}

}  // namespace

struct AlertConnection::Cancelling
{
	bool active = false;
	Clock::time_point giveUp;
	Clock::time_point repeat;

	void Begin()
	{
		active = true;
		repeat = Clock::now() + kCancelRepeat;
		giveUp = Clock::now() + kCancelGrace;
	}
	WakeSignal::Deadline NextStep() const { return std::min(repeat, giveUp); }
	bool Expired() const { return active && Clock::now() >= giveUp; }
};

// One wait for an answer, as its QueryWait hears of it: a deadline until
// the server has kept it waiting past the patience, then none.
class AlertConnection::Patience
{
public:
	explicit Patience(QueryWait* wait) : fWait(wait), fStall(Clock::now() + QueryWait::kPatience) {}

	WakeSignal::Deadline Deadline() const
	{
		return fWait != nullptr && !fStalled ? WakeSignal::Deadline(fStall) : std::nullopt;
	}
	void Expired()
	{
		fStalled = true;
		fWait->Stalled();
	}
	void Answered()
	{
		if (fStalled)
			fWait->Resumed();
	}

private:
	QueryWait* fWait;
	Clock::time_point fStall;
	bool fStalled = false;
};

AlertConnection::AlertConnection(int32 defaultTimeoutSeconds)
    : fDefaultTimeoutSeconds(defaultTimeoutSeconds)
{
}

AlertConnection::~AlertConnection()
{
	Close();
}

void AlertConnection::Close()
{
	fCancel.reset();
	if (fConnection != nullptr)
		PQfinish(fConnection);
	fConnection = nullptr;
	fSet = false;
}

status_t AlertConnection::Connect(const char* host, const char* dbName, const char* port,
                                  const char* hostaddr)
{
	Close();
	fSet = true;
	fError.clear();
	fTimeoutSeconds = 0;
	if (IsInterrupted())
		return _GiveUp(nullptr, B_INTERRUPTED, kAbandoned);
	if (LibpqLoader::Load() != B_OK)
		return _GiveUp(nullptr, B_ERROR, LibpqLoader::ErrorText());
	HostResolver::Hosts& hosts = fHosts;
	hosts = {Text(host), Text(hostaddr), Text(port)};
	if (hostaddr == nullptr) {
		status_t resolved = _Resolve(&hosts);
		if (resolved != B_OK)
			return _GiveUp(nullptr, resolved, resolved == B_TIMED_OUT ? kTimedOut : kAbandoned);
	}
	// Nothing but the server and the database name: libpq's defaults and
	// environment give the rest; an empty setting is none at all.
	// expand_dbname 0: a name holding "=" stays a name.
	const char* const keywords[] = {"host", "hostaddr", "port", "dbname", nullptr};
	const char* const values[] = {Setting(hosts.host), Setting(hosts.hostaddr), Setting(hosts.port),
	                              dbName, nullptr};
	PGconn* attempt = PQconnectStartParams(keywords, values, 0);
	if (attempt == nullptr)
		return _GiveUp(nullptr, B_NO_MEMORY, "out of memory\n");
	PQsetNoticeProcessor(attempt, write_notice, nullptr);
	if (PQstatus(attempt) == CONNECTION_BAD) {
		fError = HostResolver::Named(PQerrorMessage(attempt), fHosts);
		fConnection = attempt;
		return B_ERROR;
	}
	std::optional<int32> timeout = ConnectTimeout::Of(attempt, fDefaultTimeoutSeconds);
	if (!timeout) {
		std::string setting = ConnectTimeout::SettingOf(attempt).value_or("");
		return _GiveUp(attempt, B_ERROR,
		               "invalid integer value \"" + setting +
		                   "\" for connection option \"connect_timeout\"\n");
	}
	fTimeoutSeconds = *timeout;
	return _Poll(attempt, *timeout);
}

// The names of the host list, looked up where the wait can be cut short
// and limited: libpq would look them up inside its first call, blocking.
status_t AlertConnection::_Resolve(HostResolver::Hosts* hosts)
{
	if (hosts->host.empty())
		hosts->host = Text(std::getenv("PGHOST"));
	if (hosts->port.empty())
		hosts->port = Text(std::getenv("PGPORT"));
	bool named = false;
	for (size_t start = 0; start <= hosts->host.size() && !named;) {
		size_t comma = std::min(hosts->host.find(',', start), hosts->host.size());
		named = HostResolver::IsName(hosts->host.substr(start, comma - start));
		start = comma + 1;
	}
	// Addresses given, or a limit libpq refuses anyway: libpq's own way.
	std::optional<int32> seconds =
	    ConnectTimeout::FromSetting(std::getenv("PGCONNECT_TIMEOUT"), fDefaultTimeoutSeconds);
	if (!named || !seconds || !Text(std::getenv("PGHOSTADDR")).empty())
		return B_OK;
	fTimeoutSeconds = *seconds;
	return HostResolver::Resolve(hosts->host, hosts->port, fWake, DeadlineAfter(*seconds), hosts);
}

bool AlertConnection::IsOpen()
{
	if (fConnection == nullptr)
		return false;
	// An idle connection hears nothing unless its backend has gone: then the
	// server's parting message, and the end of the stream, which marks the
	// connection broken.
	for (int32 read = 0; read < kIdleReads && PQstatus(fConnection) == CONNECTION_OK; read++) {
		pollfd socket = {PQsocket(fConnection), POLLIN, 0};
		if (poll(&socket, 1, 0) <= 0 || PQconsumeInput(fConnection) == 0)
			break;
	}
	return PQstatus(fConnection) == CONNECTION_OK;
}

bool AlertConnection::IsBroken() const
{
	return fConnection == nullptr || PQstatus(fConnection) != CONNECTION_OK;
}

std::string AlertConnection::Host() const
{
	const char* host = fConnection != nullptr ? PQhost(fConnection) : nullptr;
	return host != nullptr ? host : "";
}

std::string AlertConnection::HostAddr() const
{
	const char* address = fConnection != nullptr ? PQhostaddr(fConnection) : nullptr;
	return address != nullptr ? address : "";
}

std::string AlertConnection::Port() const
{
	const char* port = fConnection != nullptr ? PQport(fConnection) : nullptr;
	return port != nullptr ? port : "";
}

status_t AlertConnection::_Poll(PGconn* attempt, int32 timeoutSeconds)
{
	std::string host = HostAndPort(attempt);
	WakeSignal::Deadline deadline = DeadlineAfter(timeoutSeconds);
	PostgresPollingStatusType state = PGRES_POLLING_WRITING;
	for (;;) {
		if (state == PGRES_POLLING_OK)
			return _Opened(attempt);
		if (state == PGRES_POLLING_FAILED) {
			fError = HostResolver::Named(PQerrorMessage(attempt), fHosts);
			fConnection = attempt;
			return B_ERROR;
		}
		if (std::string tried = HostAndPort(attempt); tried != host) {
			host = tried;
			deadline = DeadlineAfter(timeoutSeconds);
		}
		short events = state == PGRES_POLLING_READING ? POLLIN : POLLOUT;
		switch (fWake.WaitFor(PQsocket(attempt), events, deadline)) {
			case WakeSignal::kRaised:
				return _GiveUp(attempt, B_INTERRUPTED, kAbandoned);
			case WakeSignal::kTimedOut:
				return _GiveUp(attempt, B_TIMED_OUT, kTimedOut);
			case WakeSignal::kFailed:
				return _GiveUp(attempt, B_ERROR, "cannot wait for the server's answer\n");
			case WakeSignal::kReady:
				break;
		}
		state = PQconnectPoll(attempt);
	}
}

status_t AlertConnection::_Opened(PGconn* attempt)
{
	// No call may block now: every wait is the socket poll's.
	PQsetnonblocking(attempt, 1);
	fConnection = attempt;
	fCancel = std::make_unique<CancelRequest>(attempt);
	return B_OK;
}

status_t AlertConnection::_GiveUp(PGconn* attempt, status_t why, const std::string& message)
{
	if (attempt != nullptr)
		PQfinish(attempt);
	fError = message;
	return why;
}

QueryOutcome AlertConnection::Run(const char* sql, AlertResult* result, QueryWait* wait)
{
	result->Clear();
	QueryOutcome outcome = Send(sql, false);
	return outcome.status == B_OK ? Collect(result, nullptr, wait) : outcome;
}

QueryOutcome AlertConnection::Stream(const char* sql, const RowHandler& row, QueryWait* wait)
{
	QueryOutcome outcome = Send(sql, true);
	return outcome.status == B_OK ? Collect(nullptr, row, wait) : outcome;
}

QueryOutcome AlertConnection::Send(const char* sql, bool singleRow)
{
	if (IsInterrupted())
		return Failure(B_INTERRUPTED, PGRES_FATAL_ERROR, kInterrupted);
	if (fConnection == nullptr)
		return Failure(B_ERROR, PGRES_FATAL_ERROR, kNoConnection);
	if (PQsendQuery(fConnection, sql) == 0)
		return Failure(B_ERROR, PGRES_FATAL_ERROR, PQerrorMessage(fConnection));
	if (singleRow)
		PQsetSingleRowMode(fConnection);
	// Whatever goes wrong while the text is sent, PQgetResult reports.
	while (PQflush(fConnection) == 1) {
		WakeSignal::Wait wait =
		    fWake.WaitFor(PQsocket(fConnection), POLLIN | POLLOUT, std::nullopt);
		if (wait != WakeSignal::kReady || PQconsumeInput(fConnection) == 0)
			break;
	}
	return QueryOutcome();
}

QueryOutcome AlertConnection::Collect(AlertResult* whole, const RowHandler& row, QueryWait* wait)
{
	QueryOutcome outcome;
	bool failed = false;
	Cancelling cancelling;
	for (;;) {
		if (!_AwaitResult(cancelling, wait))
			return Failure(B_INTERRUPTED, PGRES_FATAL_ERROR, kInterrupted);
		PGresult* next = PQgetResult(fConnection);
		if (next == nullptr)
			break;
		ExecStatusType status = PQresultStatus(next);
		if (status == PGRES_SINGLE_TUPLE) {
			AlertResult one(next);
			if (!failed && !cancelling.active && row)
				row(one);
		} else if (status == PGRES_TUPLES_OK && !failed && whole != nullptr) {
			*whole = AlertResult(next);
		} else {
			if (status != PGRES_TUPLES_OK && !failed) {
				outcome = FailureOf(next);
				failed = true;
			}
			PQclear(next);
		}
	}
	if (cancelling.active) {
		if (!failed)
			outcome = Failure(B_INTERRUPTED, PGRES_FATAL_ERROR, kInterrupted);
		outcome.status = B_INTERRUPTED;
	}
	if (outcome.status != B_OK && whole != nullptr)
		whole->Clear();
	return outcome;
}

bool AlertConnection::_AwaitResult(Cancelling& cancelling, QueryWait* wait)
{
	Patience patience(wait);
	for (;;) {
		if (!cancelling.active && fWake.IsRaised()) {
			cancelling.Begin();
			SendCancel();
		}
		if (cancelling.Expired()) {
			_Abandon();
			return false;
		}
		if (!PQisBusy(fConnection)) {
			patience.Answered();
			return true;
		}
		int socket = PQsocket(fConnection);
		WakeSignal::Wait woke =
		    cancelling.active ? WakeSignal::WaitForSocket(socket, POLLIN, cancelling.NextStep())
		                      : fWake.WaitFor(socket, POLLIN, patience.Deadline());
		if (woke == WakeSignal::kRaised)
			continue;
		if (woke == WakeSignal::kTimedOut) {
			if (!cancelling.active)
				patience.Expired();
			else if (Clock::now() >= cancelling.repeat) {
				SendCancel();
				cancelling.repeat = Clock::now() + kCancelRepeat;
			}
			continue;
		}
		// A lost connection leaves its reason to PQgetResult.
		if (woke == WakeSignal::kFailed || PQconsumeInput(fConnection) == 0) {
			patience.Answered();
			return true;
		}
	}
}

void AlertConnection::SendCancel()
{
	if (fCancel != nullptr)
		fCancel->Send();
}

void AlertConnection::_Abandon()
{
	// Closing the socket also ends the query on the server, once it notices.
	fCancel.reset();
	PQfinish(fConnection);
	fConnection = nullptr;
}
