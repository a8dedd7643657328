#include "ReplacementFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <Directory.h>
#include <Node.h>

namespace {

// New settings directories are private to the user, as the XDG base
// directory rules ask for the directories they name.
const mode_t kDirectoryMode = 0700;
// Names are tried this often before giving up.
const int kNameAttempts = 64;
// Room left in a file name for the replacement's prefix and suffix.
const size_t kMaxLeaf = 200;
const char kMarker[] = ".save-";
const mode_t kNewFilePermissions = 0666;

// ".<leaf>.save-": what every replacement name of target starts with.
std::string NamePrefix(const BPath& target)
{
	std::string prefix(1, '.');
	prefix.append(target.Leaf(), 0, kMaxLeaf).append(kMarker);
	return prefix;
}

bool AllDigits(const std::string& text, size_t from, size_t to)
{
	if (from >= to)
		return false;
	for (size_t i = from; i < to; i++) {
		if (text[i] < '0' || text[i] > '9')
			return false;
	}
	return true;
}

// Whether name is "<prefix><pid>-<n>", the form that only replacements have.
bool IsReplacementName(const std::string& name, const std::string& prefix)
{
	if (name.compare(0, prefix.size(), prefix) != 0)
		return false;
	size_t dash = name.find('-', prefix.size());
	return dash != std::string::npos && AllDigits(name, prefix.size(), dash) &&
	       AllDigits(name, dash + 1, name.size());
}

bool SameNode(const struct stat& a, const struct stat& b)
{
	return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether path still names the node that node has open.
bool StillNamed(const char* path, const BNode& node)
{
	struct stat named, opened;
	return lstat(path, &named) == 0 && node.GetStat(&opened) == B_OK && SameNode(named, opened);
}

// Removes a replacement that no save holds: its lock is free, and the name
// still names the regular file that was locked, not a link put in its place.
void RemoveIfUnheld(const std::string& path)
{
	struct stat named;
	if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
		return;
	BNode node(path.c_str());
	if (node.InitCheck() != B_OK || node.Lock() != B_OK)
		return;
	struct stat opened;
	if (node.GetStat(&opened) == B_OK && SameNode(named, opened) && StillNamed(path.c_str(), node))
		unlink(path.c_str());
}

// Flushes the directory's entries, which hold the rename. File systems that
// cannot sync a directory have nothing to flush.
status_t SyncDirectory(const BPath& target)
{
	BPath parent;
	status_t status = target.GetParent(&parent);
	BNode directory;
	if (status == B_OK)
		status = directory.SetTo(parent.Path());
	if (status == B_OK)
		status = directory.Sync();
	return status == B_BAD_VALUE || status == B_UNSUPPORTED ? status_t(B_OK) : status;
}

}  // namespace

ReplacementFile::ReplacementFile() : fCommitted(false) {}

ReplacementFile::~ReplacementFile()
{
	// The file is still locked, so no one else's file can bear the name.
	if (!fCommitted && fFile.InitCheck() == B_OK)
		unlink(fPath.Path());
}

status_t ReplacementFile::Create(const BPath& target, std::optional<mode_t> permissions)
{
	fTarget = target;
	BPath parent;
	status_t status = target.GetParent(&parent);
	if (status != B_OK)
		return status;
	status = _CreateIn(parent, permissions);
	if (status != B_ENTRY_NOT_FOUND)
		return status;
	// "No such entry" on creating means a directory on the way is missing.
	status = create_directory(parent.Path(), kDirectoryMode);
	return status == B_OK ? _CreateIn(parent, permissions) : status;
}

status_t ReplacementFile::_CreateIn(const BPath& directory, std::optional<mode_t> permissions)
{
	status_t status = B_FILE_EXISTS;
	for (int attempt = 0; attempt < kNameAttempts && status == B_FILE_EXISTS; attempt++)
		status = _TryName(directory, permissions);
	return status;
}

status_t ReplacementFile::_TryName(const BPath& directory, std::optional<mode_t> permissions)
{
	static std::atomic<uint32> sCounter{0};
	std::string name = NamePrefix(fTarget) + std::to_string(getpid()) + "-" +
	                   std::to_string(sCounter.fetch_add(1));
	status_t status = fPath.SetTo(directory.Path(), name.c_str());
	if (status == B_OK)
		status = fFile.SetTo(fPath.Path(), B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS,
		                     permissions.value_or(kNewFilePermissions) & 0777);
	if (status != B_OK)
		return status;

	// Until it is locked, a save tidying up may take the new file for a stale
	// one and remove it; then the file is left to it and another name tried.
	status = fFile.Lock();
	if (status == B_OK && !StillNamed(fPath.Path(), fFile))
		status = B_BUSY;
	if (status == B_BUSY) {
		fFile.Unset();
		return B_FILE_EXISTS;
	}

	if (status == B_OK)
		status = _SetPermissions(permissions);
	if (status != B_OK) {
		unlink(fPath.Path());
		fFile.Unset();
	}
	return status;
}

status_t ReplacementFile::_SetPermissions(std::optional<mode_t> permissions)
{
	// The umask may have taken bits that the old file has; they come back,
	// which can only widen the file to what the old one allowed.
	mode_t created;
	status_t status = fFile.GetPermissions(&created);
	if (status == B_OK && permissions && created != (*permissions & 07777))
		status = fFile.SetPermissions(*permissions);
	return status;
}

status_t ReplacementFile::Commit()
{
	status_t status = fFile.Sync();
	if (status == B_OK && rename(fPath.Path(), fTarget.Path()) != 0)
		status = status_from_errno(errno);
	if (status != B_OK)
		return status;
	fCommitted = true;
	// Closing drops the lock that the file, now the settings file, still has.
	fFile.Unset();
	return SyncDirectory(fTarget);
}

void ReplacementFile::RemoveStale(const BPath& target)
{
	BPath parent;
	if (target.GetParent(&parent) != B_OK)
		return;
	DIR* directory = opendir(parent.Path());
	if (directory == NULL)
		return;
	// Names are gathered first, so that removing does not disturb the walk.
	std::string prefix = NamePrefix(target);
	std::vector<std::string> stale;
	while (struct dirent* entry = readdir(directory)) {
		if (IsReplacementName(entry->d_name, prefix))
			stale.push_back(std::string(parent.Path()) + "/" + entry->d_name);
	}
	closedir(directory);
	for (const std::string& path : stale)
		RemoveIfUnheld(path);
}
