#include <Directory.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include <Path.h>

namespace {

// Makes one level; an existing directory (or link to one) is fine.
status_t MakeLevel(const std::string& path, mode_t mode)
{
	if (mkdir(path.c_str(), mode) == 0)
		return B_OK;
	if (errno != EEXIST)
		return status_from_errno(errno);
	struct stat info;
	if (stat(path.c_str(), &info) < 0)
		return status_from_errno(errno);
	return S_ISDIR(info.st_mode) ? static_cast<status_t>(B_OK) : B_NOT_A_DIRECTORY;
}

}  // namespace

status_t create_directory(const char* path, mode_t mode)
{
	BPath absolute;
	status_t status = absolute.SetTo(path);
	if (status != B_OK)
		return status;

	// Walks down from the root, one level at a time.
	std::string text = absolute.Path();
	for (size_t slash = text.find('/', 1); status == B_OK; slash = text.find('/', slash + 1)) {
		status = MakeLevel(text.substr(0, slash), mode);
		if (slash == std::string::npos)
			break;
	}
	return status;
}
