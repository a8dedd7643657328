/*
 * Keeps one PostgreSQL server and the names of the templates made on it in a single environment
 * object, created on first use and handed to GoogleTest, which calls TearDown() after the tests
 * and deletes the object. Server() and Template() leave the reason for a failure in the same error
 * text.
 */
#include "PgTestEnvironment.h"

#include <algorithm>

#include "PgConnection.h"

namespace {

PgTestEnvironment* gEnvironment = nullptr;

}  // namespace

PgTestEnvironment* PgTestEnvironment::_Instance()
{
	if (gEnvironment == nullptr) {
		gEnvironment = new PgTestEnvironment;
		::testing::AddGlobalTestEnvironment(gEnvironment);
	}
	return gEnvironment;
}

PgServer* PgTestEnvironment::Server()
{
	PgTestEnvironment* environment = _Instance();
	// A recorded error keeps later tests from trying a failed start again.
	if (environment->fServer == nullptr && environment->fStartError.empty()) {
		auto server = std::make_unique<PgServer>();
		if (server->Start() == B_OK)
			environment->fServer = std::move(server);
		else
			environment->fStartError = "PostgreSQL did not start: " + server->ErrorText();
	}
	return environment->fServer.get();
}

const std::string& PgTestEnvironment::StartError()
{
	return _Instance()->fStartError;
}

status_t PgTestEnvironment::Template(const std::string& name, const Filler& fill)
{
	PgTestEnvironment* environment = _Instance();
	PgServer* server = Server();
	if (server == nullptr)
		return B_NO_INIT;
	std::vector<std::string>& made = environment->fTemplates;
	// Only the name is compared; for a known one, fill is not run.
	if (std::find(made.begin(), made.end(), name) != made.end())
		return B_OK;
	if (status_t status = server->CreateDatabase(name); status != B_OK) {
		environment->fStartError = "template " + name + ": " + server->ErrorText();
		return status;
	}
	PgConnection connection;
	status_t status = connection.Open(server->ConnectionString(name));
	if (status == B_OK)
		status = fill(connection);
	if (status != B_OK) {
		// The error text is read before the connection closes, and the connection closes before
		// the drop. The unfinished template is not recorded, so a later call tries to make it
		// anew.
		environment->fStartError = "template " + name + ": " + connection.ErrorText();
		connection.Close();
		static_cast<void>(server->DropDatabase(name));
		return status;
	}
	made.push_back(name);
	return B_OK;
}

void PgTestEnvironment::TearDown()
{
	// There is no server if no test asked for one or its start failed.
	if (fServer != nullptr && fServer->Stop() != B_OK)
		ADD_FAILURE() << "PostgreSQL did not stop cleanly: " << fServer->ErrorText();
	fServer.reset();
}
