// Every libpq function the program may call, and nothing else: the list
// LibpqLoader.cpp expands into the functions that forward to libpq once it
// is loaded. The program does not link libpq, so a function missing here
// fails to link. Each entry's parameters must be libpq-fe.h's own (the
// compiler refuses a C function declared twice with different types).
//
//   LIBPQ_FUNCTION(result type, name, (parameters), (arguments), answer)
//   LIBPQ_PROCEDURE(name, (parameters), (arguments))
//
// The answer is what the function gives when libpq could not be loaded, as
// libpq answers a null connection or result: no handle can exist then, so
// nothing else reaches these functions.
//
// No include guard: the list is expanded more than once.

// Connecting.
LIBPQ_FUNCTION(PGconn*, PQconnectStartParams,
               (const char* const* keywords, const char* const* values, int expand_dbname),
               (keywords, values, expand_dbname), nullptr)
LIBPQ_FUNCTION(PostgresPollingStatusType, PQconnectPoll, (PGconn * conn), (conn),
               PGRES_POLLING_FAILED)
LIBPQ_FUNCTION(PGconn*, PQconnectdbParams,
               (const char* const* keywords, const char* const* values, int expand_dbname),
               (keywords, values, expand_dbname), nullptr)
LIBPQ_FUNCTION(PQconninfoOption*, PQconninfo, (PGconn * conn), (conn), nullptr)
LIBPQ_PROCEDURE(PQconninfoFree, (PQconninfoOption * connOptions), (connOptions))
LIBPQ_FUNCTION(PGPing, PQping, (const char* conninfo), (conninfo), PQPING_NO_ATTEMPT)
LIBPQ_FUNCTION(PGPing, PQpingParams,
               (const char* const* keywords, const char* const* values, int expand_dbname),
               (keywords, values, expand_dbname), PQPING_NO_ATTEMPT)
LIBPQ_PROCEDURE(PQreset, (PGconn * conn), (conn))
LIBPQ_FUNCTION(int, PQresetStart, (PGconn * conn), (conn), 0)
LIBPQ_FUNCTION(PostgresPollingStatusType, PQresetPoll, (PGconn * conn), (conn),
               PGRES_POLLING_FAILED)
LIBPQ_PROCEDURE(PQfinish, (PGconn * conn), (conn))

// The connection's state.
LIBPQ_FUNCTION(ConnStatusType, PQstatus, (const PGconn* conn), (conn), CONNECTION_BAD)
LIBPQ_FUNCTION(PGTransactionStatusType, PQtransactionStatus, (const PGconn* conn), (conn),
               PQTRANS_UNKNOWN)
LIBPQ_FUNCTION(char*, PQerrorMessage, (const PGconn* conn), (conn), LibpqLoader::Absence())
LIBPQ_FUNCTION(int, PQsocket, (const PGconn* conn), (conn), -1)
LIBPQ_FUNCTION(int, PQbackendPID, (const PGconn* conn), (conn), 0)
LIBPQ_FUNCTION(int, PQserverVersion, (const PGconn* conn), (conn), 0)
LIBPQ_FUNCTION(const char*, PQparameterStatus, (const PGconn* conn, const char* paramName),
               (conn, paramName), nullptr)
LIBPQ_FUNCTION(int, PQconnectionNeedsPassword, (const PGconn* conn), (conn), 0)
LIBPQ_FUNCTION(int, PQconnectionUsedPassword, (const PGconn* conn), (conn), 0)
LIBPQ_FUNCTION(int, PQsslInUse, (PGconn * conn), (conn), 0)
LIBPQ_FUNCTION(int, PQclientEncoding, (const PGconn* conn), (conn), -1)
LIBPQ_FUNCTION(char*, PQhost, (const PGconn* conn), (conn), nullptr)
LIBPQ_FUNCTION(char*, PQhostaddr, (const PGconn* conn), (conn), nullptr)
LIBPQ_FUNCTION(char*, PQport, (const PGconn* conn), (conn), nullptr)
LIBPQ_FUNCTION(char*, PQdb, (const PGconn* conn), (conn), nullptr)
LIBPQ_FUNCTION(char*, PQuser, (const PGconn* conn), (conn), nullptr)
LIBPQ_FUNCTION(PQnoticeProcessor, PQsetNoticeProcessor,
               (PGconn * conn, PQnoticeProcessor proc, void* arg), (conn, proc, arg), nullptr)
LIBPQ_FUNCTION(PQnoticeReceiver, PQsetNoticeReceiver,
               (PGconn * conn, PQnoticeReceiver proc, void* arg), (conn, proc, arg), nullptr)

// Queries, without blocking.
LIBPQ_FUNCTION(int, PQsetnonblocking, (PGconn * conn, int arg), (conn, arg), -1)
LIBPQ_FUNCTION(int, PQisnonblocking, (const PGconn* conn), (conn), 0)
LIBPQ_FUNCTION(int, PQsendQuery, (PGconn * conn, const char* query), (conn, query), 0)
LIBPQ_FUNCTION(int, PQsendQueryParams,
               (PGconn * conn, const char* command, int nParams, const Oid* paramTypes,
                const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                int resultFormat),
               (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats,
                resultFormat),
               0)
LIBPQ_FUNCTION(int, PQsetSingleRowMode, (PGconn * conn), (conn), 0)
LIBPQ_FUNCTION(int, PQflush, (PGconn * conn), (conn), -1)
LIBPQ_FUNCTION(int, PQconsumeInput, (PGconn * conn), (conn), 0)
LIBPQ_FUNCTION(int, PQisBusy, (PGconn * conn), (conn), 0)
LIBPQ_FUNCTION(PGresult*, PQgetResult, (PGconn * conn), (conn), nullptr)
LIBPQ_FUNCTION(PGnotify*, PQnotifies, (PGconn * conn), (conn), nullptr)

// Pipeline mode.
LIBPQ_FUNCTION(int, PQenterPipelineMode, (PGconn * conn), (conn), 0)
LIBPQ_FUNCTION(int, PQexitPipelineMode, (PGconn * conn), (conn), 0)
LIBPQ_FUNCTION(int, PQpipelineSync, (PGconn * conn), (conn), 0)
LIBPQ_FUNCTION(int, PQsendFlushRequest, (PGconn * conn), (conn), 0)
LIBPQ_FUNCTION(PGpipelineStatus, PQpipelineStatus, (const PGconn* conn), (conn), PQ_PIPELINE_OFF)

// Queries that wait.
LIBPQ_FUNCTION(PGresult*, PQexec, (PGconn * conn, const char* query), (conn, query), nullptr)
LIBPQ_FUNCTION(PGresult*, PQexecParams,
               (PGconn * conn, const char* command, int nParams, const Oid* paramTypes,
                const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                int resultFormat),
               (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats,
                resultFormat),
               nullptr)

// Cancelling.
LIBPQ_FUNCTION(PGcancel*, PQgetCancel, (PGconn * conn), (conn), nullptr)
LIBPQ_FUNCTION(int, PQcancel, (PGcancel * cancel, char* errbuf, int errbufsize),
               (cancel, errbuf, errbufsize), LibpqLoader::AbsentCancel(errbuf, errbufsize))
LIBPQ_PROCEDURE(PQfreeCancel, (PGcancel * cancel), (cancel))

// Results.
LIBPQ_FUNCTION(ExecStatusType, PQresultStatus, (const PGresult* res), (res), PGRES_FATAL_ERROR)
LIBPQ_FUNCTION(char*, PQresStatus, (ExecStatusType status), (status),
               LibpqLoader::StatusName(status))
LIBPQ_FUNCTION(char*, PQresultErrorMessage, (const PGresult* res), (res), LibpqLoader::Absence())
LIBPQ_FUNCTION(char*, PQresultErrorField, (const PGresult* res, int fieldcode), (res, fieldcode),
               nullptr)
LIBPQ_FUNCTION(int, PQntuples, (const PGresult* res), (res), 0)
LIBPQ_FUNCTION(int, PQnfields, (const PGresult* res), (res), 0)
LIBPQ_FUNCTION(char*, PQfname, (const PGresult* res, int field_num), (res, field_num), nullptr)
LIBPQ_FUNCTION(int, PQfnumber, (const PGresult* res, const char* field_name), (res, field_name), -1)
LIBPQ_FUNCTION(Oid, PQftype, (const PGresult* res, int field_num), (res, field_num), 0)
LIBPQ_FUNCTION(char*, PQgetvalue, (const PGresult* res, int tup_num, int field_num),
               (res, tup_num, field_num), nullptr)
LIBPQ_FUNCTION(int, PQgetlength, (const PGresult* res, int tup_num, int field_num),
               (res, tup_num, field_num), 0)
LIBPQ_FUNCTION(int, PQgetisnull, (const PGresult* res, int tup_num, int field_num),
               (res, tup_num, field_num), 1)
LIBPQ_PROCEDURE(PQclear, (PGresult * res), (res))

// Text for SQL, and memory libpq gave out.
LIBPQ_FUNCTION(char*, PQescapeLiteral, (PGconn * conn, const char* str, size_t len),
               (conn, str, len), nullptr)
LIBPQ_FUNCTION(char*, PQescapeIdentifier, (PGconn * conn, const char* str, size_t len),
               (conn, str, len), nullptr)
LIBPQ_PROCEDURE(PQfreemem, (void* ptr), (ptr))

// The library's own version.
LIBPQ_FUNCTION(int, PQlibVersion, (void), (), 0)
