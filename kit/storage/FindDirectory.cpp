/*
 * Builds the directory's path as text from environment variables and the password database,
 * creates it on request, and then stores it in the caller's BPath. The lookups nest: DirectoryText
 * picks a base, BaseDirectory falls back to HomeDirectory, and WithLeaf appends the rest only when
 * the lookup before it succeeded.
 */
#include <FindDirectory.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <Directory.h>

namespace {

// XDG asks for base directories private to the user.
const mode_t kCreateMode = 0700;

bool IsAbsolute(const char* path)
{
	return path != NULL && path[0] == '/';
}

status_t HomeDirectory(std::string* out)
{
	const char* home = getenv("HOME");
	if (IsAbsolute(home)) {
		*out = home;
		return B_OK;
	}
	long size = sysconf(_SC_GETPW_R_SIZE_MAX);
	// sysconf gives -1 when there is no fixed limit; 16384 bytes are used then.
	std::vector<char> buffer(size > 0 ? size : 16384);
	struct passwd entry;
	struct passwd* found = NULL;
	// getpwuid_r returns 0 with found left NULL when the user has no entry, so both are tested.
	if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == NULL ||
	    !IsAbsolute(found->pw_dir))
		return B_ENTRY_NOT_FOUND;
	*out = found->pw_dir;
	return B_OK;
}

// Appends leaf to the directory that a lookup found.
status_t WithLeaf(status_t status, const char* leaf, std::string* out)
{
	if (status == B_OK)
		out->append(leaf);
	return status;
}

// $variable when it is absolute, else the home directory followed by fallback.
status_t BaseDirectory(const char* variable, const char* fallback, std::string* out)
{
	const char* value = getenv(variable);
	if (IsAbsolute(value)) {
		*out = value;
		return B_OK;
	}
	return WithLeaf(HomeDirectory(out), fallback, out);
}

status_t DirectoryText(directory_which which, std::string* out)
{
	switch (which) {
		case B_USER_DIRECTORY:
			return HomeDirectory(out);
		case B_USER_CONFIG_DIRECTORY:
		case B_USER_SETTINGS_DIRECTORY:
			return BaseDirectory("XDG_CONFIG_HOME", "/.config", out);
		case B_USER_FONTS_DIRECTORY:
			// Without XDG_DATA_HOME, a home of /home/user becomes /home/user/.local/share and then
			// /home/user/.local/share/fonts.
			return WithLeaf(BaseDirectory("XDG_DATA_HOME", "/.local/share", out), "/fonts", out);
		case B_TRASH_DIRECTORY:
			return WithLeaf(BaseDirectory("XDG_DATA_HOME", "/.local/share", out), "/Trash", out);
		case B_DESKTOP_DIRECTORY:
			return WithLeaf(HomeDirectory(out), "/Desktop", out);
		default:
			return B_BAD_VALUE;
	}
}

}  // namespace

status_t find_directory(directory_which which, BPath* path, bool createIt, BVolume* volume)
{
	if (path == NULL || volume != NULL)
		return B_BAD_VALUE;
	std::string text;
	// path stays untouched until the text is known and, with createIt, the directory exists.
	status_t status = DirectoryText(which, &text);
	if (status != B_OK)
		return status;
	if (createIt) {
		status = create_directory(text.c_str(), kCreateMode);
		if (status != B_OK)
			return status;
	}
	return path->SetTo(text.c_str());
}
