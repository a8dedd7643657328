/*
 * Chooses one address, in order of preference: the build setting, the help page located from the
 * running executable, or the installed help page when the executable's path is unknown. Both help
 * page routes end in file_address(), which does the escaping; the build setting is used exactly as
 * given.
 */
#include "HomePage.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "BuildSettings.h"

namespace {

bool is_unreserved(unsigned char c)
{
	return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
	       c == '.' || c == '_' || c == '~';
}

// The path of the running executable, "" when the system does not say.
std::string own_executable()
{
	std::string path(4096, '\0');
	ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
	// readlink() returns -1 on failure, adds no terminating null and cuts long paths silently. A
	// result of 4096 bytes may therefore be a cut path and is refused; 4095 is the longest
	// accepted.
	if (length <= 0 || static_cast<size_t>(length) >= path.size())
		return std::string();
	path.resize(static_cast<size_t>(length));
	return path;
}

std::string work_out_home_page()
{
	if (VANTAREL_HOME_PAGE_SETTING[0] != '\0')
		return VANTAREL_HOME_PAGE_SETTING;
	std::string executable = own_executable();
	if (executable.empty())
		return file_address(VANTAREL_INSTALLED_HELP_PAGE);
	return help_page_beside(executable);
}

}  // namespace

const char* home_page()
{
	static const std::string sAddress = work_out_home_page();
	return sAddress.c_str();
}

std::string help_page_beside(const std::string& executable)
{
	std::filesystem::path directory = std::filesystem::path(executable).parent_path();
	return file_address((directory / VANTAREL_HELP_PAGE_FROM_EXECUTABLE).lexically_normal());
}

std::string file_address(const std::string& path)
{
	std::string address = "file://";
	for (unsigned char c : path) {
		if (is_unreserved(c) || c == '/') {
			address += static_cast<char>(c);
		} else {
			char escape[4];
			std::snprintf(escape, sizeof(escape), "%%%02X", c);
			address += escape;
		}
	}
	return address;
}
