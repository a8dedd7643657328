#ifndef _PG_PRIVATE_DIRECTORY_H
#define _PG_PRIVATE_DIRECTORY_H

// The directory that holds a server's password files, its log and the demo's
// lock, beside the data directory: it belongs to whoever runs the harness
// (root or the user), nobody else can write to it, and every file in it is
// reached through the open directory and never through a symlink. The data
// directory inside it belongs to the server's account; nothing the caller
// writes ever lies inside that.
//
// Run as root, the directory and every directory above it must belong to
// root and be closed to other writers (a sticky /tmp is fine), so nobody
// else can move a symlink into the way while root writes there.
//
// Owner: the caller; closes the directory when destroyed. Thread: one at a
// time.

#include <string>

#include <SupportDefs.h>

class PgAccount;

class PgPrivateDirectory
{
public:
	PgPrivateDirectory() = default;
	~PgPrivateDirectory();
	PgPrivateDirectory(const PgPrivateDirectory&) = delete;
	PgPrivateDirectory& operator=(const PgPrivateDirectory&) = delete;

	// Whether path (made where missing) could serve as the private
	// directory of a server running as account: it lies where only the
	// caller can change it, and the account can pass through it.
	static bool IsUsable(const std::string& path, const PgAccount& account);
	// Removes the tree path without following symlinks inside it (a data
	// directory that the server's account has had for itself).
	[[nodiscard]] static status_t RemoveTree(const std::string& path);

	// Opens path, making it and missing parents. One made here gets mode
	// 0700, or 0711 when the account switches, so the server can pass through
	// to its data directory; an existing one must belong to the caller and
	// be closed to other users' writes. Why it failed goes to ErrorText().
	[[nodiscard]] status_t Open(const std::string& path, const PgAccount& account);
	const std::string& Path() const { return fPath; }
	std::string PathOf(const std::string& name) const { return fPath + "/" + name; }
	const std::string& ErrorText() const { return fError; }

	// Replaces name with contents (mode 0600) in one step: a new file made
	// with O_EXCL, then renamed over the old one.
	[[nodiscard]] status_t WriteFile(const std::string& name, const std::string& contents);
	// B_ENTRY_NOT_FOUND when name is missing; a symlink, or a file that is
	// not the caller's own, is refused.
	[[nodiscard]] status_t ReadFile(const std::string& name, std::string* contents);
	// Opens (creating) name for reading and writing, every write going to
	// the end when append is true (a log that is also read back); only a
	// regular file of the caller's with one link will do. The caller owns
	// the descriptor *fd (close-on-exec).
	[[nodiscard]] status_t OpenFile(const std::string& name, bool append, int* fd);
	// Makes the directory name and hands it to account; an existing one must
	// be a real directory that already belongs to the account.
	[[nodiscard]] status_t MakeDataDirectory(const std::string& name, const PgAccount& account);

private:
	static bool _IsSafeChain(const std::string& canonicalPath);
	static bool _IsOwnPlainFile(int fd);
	[[nodiscard]] status_t _Fail(status_t status, const std::string& what);
	// A failed call's errno, explained.
	[[nodiscard]] status_t _FailWith(int error, const std::string& what);

	int fDirectory = -1;
	std::string fPath;
	std::string fError;
};

#endif  // _PG_PRIVATE_DIRECTORY_H
