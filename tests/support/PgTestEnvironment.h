#ifndef _PG_TEST_ENVIRONMENT_H
#define _PG_TEST_ENVIRONMENT_H

// One PostgreSQL per test binary: started on first use, stopped when the
// binary's tests end (and by the guard if the binary crashes). Template
// databases are made once per binary and cloned for each test, which costs
// milliseconds where loading would cost seconds.
//
// Owner: GoogleTest owns the environment object; the server belongs to it.
// Thread: the test's main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgServer.h"

class PgConnection;

class PgTestEnvironment : public ::testing::Environment
{
public:
	typedef std::function<status_t(PgConnection&)> Filler;

	// The binary's server, or nullptr when it cannot start (see StartError()).
	static PgServer* Server();
	static const std::string& StartError();
	// Makes the template database name on first call, filled by fill over a
	// connection to it; later calls find it made.
	[[nodiscard]] static status_t Template(const std::string& name, const Filler& fill);

	void TearDown() override;

private:
	static PgTestEnvironment* _Instance();

	std::unique_ptr<PgServer> fServer;
	std::string fStartError;
	std::vector<std::string> fTemplates;
};

#endif  // _PG_TEST_ENVIRONMENT_H
