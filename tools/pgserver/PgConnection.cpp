#include "PgConnection.h"

#include <libpq-fe.h>

#include <fstream>
#include <sstream>

PgConnection::~PgConnection()
{
	Close();
}

status_t PgConnection::Open(const std::string& conninfo)
{
	Close();
	fConnection = PQconnectdb(conninfo.c_str());
	if (PQstatus(fConnection) != CONNECTION_OK) {
		fError = PQerrorMessage(fConnection);
		Close();
		return B_ERROR;
	}
	// Notices (such as those of DROP ... IF EXISTS) are not for the test log.
	PQsetNoticeProcessor(
	    fConnection, [](void*, const char*) {}, nullptr);
	return B_OK;
}

void PgConnection::Close()
{
	if (fConnection != nullptr)
		PQfinish(fConnection);
	fConnection = nullptr;
}

status_t PgConnection::Execute(const std::string& sql)
{
	if (fConnection == nullptr)
		return B_NO_INIT;
	PGresult* result = PQexec(fConnection, sql.c_str());
	ExecStatusType outcome = PQresultStatus(result);
	status_t status = B_OK;
	if (outcome != PGRES_COMMAND_OK && outcome != PGRES_TUPLES_OK) {
		fError = PQresultErrorMessage(result);
		status = B_ERROR;
	}
	PQclear(result);
	return status;
}

status_t PgConnection::ExecuteFile(const std::string& path)
{
	std::ifstream file(path);
	if (!file) {
		fError = "cannot read " + path;
		return B_FILE_NOT_FOUND;
	}
	std::ostringstream text;
	text << file.rdbuf();
	return Execute(text.str());
}

status_t PgConnection::Query(const std::string& sql, std::vector<Row>* rows,
                             const std::vector<std::string>& params)
{
	if (fConnection == nullptr)
		return B_NO_INIT;
	std::vector<const char*> values;
	for (const std::string& param : params)
		values.push_back(param.c_str());
	PGresult* result = PQexecParams(fConnection, sql.c_str(), static_cast<int>(values.size()),
	                                nullptr, values.data(), nullptr, nullptr, 0);
	ExecStatusType outcome = PQresultStatus(result);
	if (outcome != PGRES_TUPLES_OK && outcome != PGRES_COMMAND_OK) {
		fError = PQresultErrorMessage(result);
		PQclear(result);
		return B_ERROR;
	}
	rows->clear();
	for (int r = 0; r < PQntuples(result); r++) {
		Row row;
		for (int c = 0; c < PQnfields(result); c++)
			row.emplace_back(PQgetvalue(result, r, c), PQgetlength(result, r, c));
		rows->push_back(std::move(row));
	}
	PQclear(result);
	return B_OK;
}

status_t PgConnection::QueryValue(const std::string& sql, std::string* value,
                                  const std::vector<std::string>& params)
{
	std::vector<Row> rows;
	if (status_t status = Query(sql, &rows, params); status != B_OK)
		return status;
	if (rows.empty() || rows[0].empty()) {
		fError = "the query returned no value";
		return B_NAME_NOT_FOUND;
	}
	*value = rows[0][0];
	return B_OK;
}
