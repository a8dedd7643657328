#ifndef _PG_TEST_DIRECTORY_H
#define _PG_TEST_DIRECTORY_H

// A temporary directory for a database test, removed with its contents
// afterwards. It is open for reading and passing through (0755) but for
// writing to its owner only, so the server's account can reach what lies
// below it and, run as root, the server library accepts it as a safe place
// for its files.
//
// Owner: the test. Thread: the test's.

#include <stdlib.h>

#include <filesystem>
#include <string>

class PgTestDirectory
{
public:
	explicit PgTestDirectory(const char* prefix = "pg-test")
	{
		namespace fs = std::filesystem;
		std::string pattern = (fs::temp_directory_path() / prefix).string() + ".XXXXXX";
		if (mkdtemp(pattern.data()) != nullptr)
			fPath = pattern;
		fs::permissions(fPath, fs::perms::owner_all | fs::perms::group_read |
		                           fs::perms::group_exec | fs::perms::others_read |
		                           fs::perms::others_exec);
	}
	~PgTestDirectory()
	{
		std::error_code error;
		std::filesystem::remove_all(fPath, error);
	}
	PgTestDirectory(const PgTestDirectory&) = delete;
	PgTestDirectory& operator=(const PgTestDirectory&) = delete;

	const std::string& Path() const { return fPath; }

private:
	std::string fPath;
};

#endif  // _PG_TEST_DIRECTORY_H
