#include "PgPrivateDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "PgAccount.h"
#include "PgProcess.h"

namespace fs = std::filesystem;

namespace {

// Password files and lock files are small; anything larger is not ours.
const size_t kMaxFileSize = 1 << 20;

bool WriteAll(int fd, const std::string& contents)
{
	const char* data = contents.data();
	size_t left = contents.size();
	while (left > 0) {
		ssize_t written = write(fd, data, left);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return false;
		data += written;
		left -= static_cast<size_t>(written);
	}
	return true;
}

// Why opening a file failed, for a message.
std::string Why(int error)
{
	if (error == ELOOP)
		return ": it is a symlink, which is refused";
	return std::string(": ") + std::strerror(error);
}

// Whether only root (or the caller) can add, remove or rename entries in
// the directory described by status.
bool ClosedToOthers(const struct stat& status)
{
	if (!S_ISDIR(status.st_mode))
		return false;
	if (status.st_uid != 0 && status.st_uid != geteuid())
		return false;
	if ((status.st_mode & S_ISVTX) != 0)
		return true;
	bool groupMayWrite = (status.st_mode & S_IWGRP) != 0 && status.st_gid != 0;
	return (status.st_mode & S_IWOTH) == 0 && !groupMayWrite;
}

// The deepest part of path that exists.
fs::path ExistingPart(fs::path path)
{
	std::error_code error;
	while (!path.empty() && path != path.root_path() && !fs::exists(path, error))
		path = path.parent_path();
	return path;
}

}  // namespace

PgPrivateDirectory::~PgPrivateDirectory()
{
	if (fDirectory >= 0)
		close(fDirectory);
}

bool PgPrivateDirectory::IsUsable(const std::string& path, const PgAccount& account)
{
	if (!account.Switches())
		return true;
	std::error_code error;
	fs::path existing = fs::canonical(ExistingPart(fs::absolute(path).lexically_normal()), error);
	// What is missing will be made passable for the account.
	return !error && _IsSafeChain(existing.string()) && account.CanEnter(existing.string());
}

bool PgPrivateDirectory::_IsSafeChain(const std::string& canonicalPath)
{
	fs::path walked;
	for (const fs::path& part : fs::path(canonicalPath)) {
		walked /= part;
		struct stat status;
		if (lstat(walked.c_str(), &status) != 0 || !ClosedToOthers(status))
			return false;
	}
	return !walked.empty();
}

status_t PgPrivateDirectory::RemoveTree(const std::string& path)
{
	// rm never follows a symlink inside the tree and opens each directory
	// relative to its parent, so a tree that another account changes while
	// it runs cannot send it elsewhere.
	return PgProcess::Run({"/bin/rm", "-rf", "--", path}, nullptr, "/dev/null");
}

status_t PgPrivateDirectory::Open(const std::string& path, const PgAccount& account)
{
	fPath = fs::absolute(path).lexically_normal().string();
	if (fPath.size() > 1 && fPath.back() == '/')
		fPath.pop_back();
	if (account.Switches() && !IsUsable(fPath, account)) {
		return _Fail(B_NOT_ALLOWED, fPath +
		                                " is not a safe place for root's server files (a "
		                                "directory on the way is open to other users, or " +
		                                account.Name() + " cannot pass through it)");
	}
	// Only a directory made here gets its mode from here; an existing one
	// (a system directory, say) keeps its own and must already be closed.
	mode_t mode = account.Switches() ? 0711 : 0700;
	std::error_code error;
	fs::create_directories(fs::path(fPath).parent_path(), error);
	if (error || (mkdir(fPath.c_str(), mode) != 0 && errno != EEXIST))
		return _Fail(error ? status_from_errno(error.value()) : status_from_errno(errno),
		             "cannot make " + fPath);
	fDirectory = open(fPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (fDirectory < 0) {
		int failure = errno;
		return _FailWith(failure, "cannot open " + fPath);
	}
	struct stat status;
	if (fstat(fDirectory, &status) != 0 || status.st_uid != geteuid())
		return _Fail(B_NOT_ALLOWED, fPath + " belongs to another user");
	mode_t othersWrite = S_IWOTH | (account.Switches() ? S_IWGRP : 0);
	if ((status.st_mode & othersWrite) != 0)
		return _Fail(B_NOT_ALLOWED, fPath + " is open to other users' writes");
	return B_OK;
}

status_t PgPrivateDirectory::WriteFile(const std::string& name, const std::string& contents)
{
	std::string temporary = "." + name + ".new";
	// Left over by a run that died while writing; the name is ours.
	unlinkat(fDirectory, temporary.c_str(), 0);
	int fd = openat(fDirectory, temporary.c_str(),
	                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (fd < 0) {
		int error = errno;
		return _FailWith(error, "cannot write " + PathOf(name));
	}
	bool written = WriteAll(fd, contents) && fsync(fd) == 0;
	int error = written ? 0 : errno;
	close(fd);
	if (written && renameat(fDirectory, temporary.c_str(), fDirectory, name.c_str()) != 0) {
		written = false;
		error = errno;
	}
	if (!written) {
		unlinkat(fDirectory, temporary.c_str(), 0);
		return _Fail(status_from_errno(error != 0 ? error : EIO), "cannot write " + PathOf(name));
	}
	return B_OK;
}

status_t PgPrivateDirectory::ReadFile(const std::string& name, std::string* contents)
{
	int fd = openat(fDirectory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
	if (fd < 0 && errno == ENOENT)
		return B_ENTRY_NOT_FOUND;
	if (fd < 0) {
		int error = errno;
		return _FailWith(error, "cannot read " + PathOf(name));
	}
	if (!_IsOwnPlainFile(fd)) {
		close(fd);
		return _Fail(B_NOT_ALLOWED, PathOf(name) + " is not a plain file of this user's");
	}
	contents->clear();
	std::vector<char> buffer(4096);
	ssize_t got;
	while ((got = read(fd, buffer.data(), buffer.size())) > 0 && contents->size() < kMaxFileSize)
		contents->append(buffer.data(), static_cast<size_t>(got));
	close(fd);
	return got < 0 ? _Fail(B_IO_ERROR, "cannot read " + PathOf(name)) : B_OK;
}

status_t PgPrivateDirectory::OpenFile(const std::string& name, bool append, int* fd)
{
	int flags = O_RDWR | (append ? O_APPEND : 0) | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
	int opened = openat(fDirectory, name.c_str(), flags, 0600);
	if (opened < 0) {
		int error = errno;
		return _FailWith(error, "cannot open " + PathOf(name));
	}
	if (!_IsOwnPlainFile(opened)) {
		close(opened);
		return _Fail(B_NOT_ALLOWED, PathOf(name) + " is not a plain file of this user's");
	}
	*fd = opened;
	return B_OK;
}

// A regular file of the caller's with no other name, so that nobody else
// can have put it there or reach it by another path.
bool PgPrivateDirectory::_IsOwnPlainFile(int fd)
{
	struct stat status;
	return fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
	       status.st_nlink == 1;
}

status_t PgPrivateDirectory::MakeDataDirectory(const std::string& name, const PgAccount& account)
{
	bool made = mkdirat(fDirectory, name.c_str(), 0700) == 0;
	if (!made && errno != EEXIST)
		return _Fail(status_from_errno(errno), "cannot make " + PathOf(name));
	struct stat status;
	if (fstatat(fDirectory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
	    !S_ISDIR(status.st_mode))
		return _Fail(B_NOT_A_DIRECTORY, PathOf(name) + " is not a directory");
	if (status.st_uid == account.Uid() && !made)
		return B_OK;
	// Our own directory (just made, or made by a run that stopped before
	// handing it over) goes to the account; anyone else's is not ours to give.
	if (status.st_uid != geteuid())
		return _Fail(B_NOT_ALLOWED, PathOf(name) + " belongs to another user");
	if (account.Switches() &&
	    fchownat(fDirectory, name.c_str(), account.Uid(), account.Gid(), AT_SYMLINK_NOFOLLOW) != 0)
		return _Fail(status_from_errno(errno),
		             "cannot hand " + PathOf(name) + " to " + account.Name());
	return B_OK;
}

status_t PgPrivateDirectory::_FailWith(int error, const std::string& what)
{
	return _Fail(status_from_errno(error), what + Why(error));
}

status_t PgPrivateDirectory::_Fail(status_t status, const std::string& what)
{
	fError = what;
	return status;
}
