#ifndef _PATH_H
#define _PATH_H

// An absolute path in text form.
//
// A BPath owns a copy of its text; Path() and Leaf() point into it and stay
// valid until the object is changed or destroyed. A relative path is made
// absolute against the current directory when it is set. Repeated and
// trailing slashes and "." components are always dropped; ".." is resolved
// (lexically, without looking at the file system) only when normalisation is
// asked for. The object is used by one thread at a time.

#include <string>

#include <StorageDefs.h>

class BPath
{
public:
	BPath();
	BPath(const char* dir, const char* leaf = NULL, bool normalize = false);
	BPath(const BPath& other) = default;
	BPath& operator=(const BPath& other) = default;
	~BPath();

	// B_OK once a path is set; B_NO_INIT before, or the last SetTo's error.
	status_t InitCheck() const;

	// Sets the path to dir, followed by leaf when given. A NULL or empty dir
	// or an absolute leaf gives B_BAD_VALUE; a component longer than
	// B_FILE_NAME_LENGTH - 1 or a path longer than B_PATH_NAME_LENGTH - 1
	// gives B_NAME_TOO_LONG. On failure the object is left unset.
	status_t SetTo(const char* dir, const char* leaf = NULL, bool normalize = false);
	void Unset();

	// Adds a relative path (one or several levels) after the current one.
	// NULL or "" adds nothing. On failure the path stays as it was.
	status_t Append(const char* path, bool normalize = false);

	// NULL when the object holds no path.
	const char* Path() const;
	// The last component; "" for the root, NULL when unset.
	const char* Leaf() const;

	// The directory holding this path; B_ENTRY_NOT_FOUND for the root.
	status_t GetParent(BPath* parent) const;

	bool operator==(const BPath& other) const;
	bool operator==(const char* path) const;

private:
	std::string fPath;
	status_t fStatus;
};

#endif  // _PATH_H
