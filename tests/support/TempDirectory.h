#ifndef TEMP_DIRECTORY_H
#define TEMP_DIRECTORY_H

// A fresh directory for one test, removed with everything in it when the
// object goes. It lives under $TMPDIR (or /tmp), which must be a file system
// with user extended attributes; Supported() tells whether it is.

#include <sys/xattr.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

class TempDirectory
{
public:
	TempDirectory()
	{
		const char* base = getenv("TMPDIR");
		std::string pattern = std::string(base != NULL && base[0] == '/' ? base : "/tmp") +
		                      "/vantarel-storage-XXXXXX";
		if (mkdtemp(pattern.data()) != NULL)
			fPath = pattern;
	}

	~TempDirectory()
	{
		if (fPath.empty())
			return;
		std::error_code error;
		std::filesystem::permissions(fPath, std::filesystem::perms::owner_all,
		                             std::filesystem::perm_options::add, error);
		std::filesystem::remove_all(fPath, error);
	}

	TempDirectory(const TempDirectory&) = delete;
	TempDirectory& operator=(const TempDirectory&) = delete;

	const std::string& Path() const { return fPath; }
	std::string operator/(const std::string& leaf) const { return fPath + "/" + leaf; }

	// Whether the file system under the directory keeps user attributes.
	bool Supported() const
	{
		if (fPath.empty())
			return false;
		int result = setxattr(fPath.c_str(), "user.vantarel-probe", "1", 1, 0);
		removexattr(fPath.c_str(), "user.vantarel-probe");
		return result == 0;
	}

private:
	std::string fPath;
};

#endif  // TEMP_DIRECTORY_H
