#ifndef _NODE_H
#define _NODE_H

// An open file-system node (file, directory, ...) with its attributes and
// its exclusive lock.
//
// Attributes are kept in the node's Linux extended attributes of the "user."
// namespace, each value preceded by its four-byte type code (the layout is
// described in docs/storage.md). A file system that refuses user attributes
// makes the attribute calls return B_UNSUPPORTED.
//
// The lock is exclusive and never waits: while one BNode holds it, any other
// BNode of the same node, in this process or another, gets B_BUSY at once.
// It is released by Unlock, Unset or destruction.
//
// A BNode owns its file descriptor and is not copyable. It is used by one
// thread at a time.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include <StorageDefs.h>
#include <fs_attr.h>

class BNode
{
public:
	BNode();
	explicit BNode(const char* path);
	virtual ~BNode();

	BNode(const BNode&) = delete;
	BNode& operator=(const BNode&) = delete;

	// B_OK once a node is open; B_NO_INIT before, or the open's error.
	status_t InitCheck() const;
	status_t SetTo(const char* path);
	void Unset();

	// B_BUSY when the node is locked by anyone, this object included.
	[[nodiscard]] status_t Lock();
	// B_BAD_VALUE when this object does not hold the lock.
	status_t Unlock();

	// Flushes the node's data and attributes to the device.
	status_t Sync();

	// The node's stat data: its type, mode, owner, size, times, and the
	// device and inode that tell whether two paths name the same node.
	status_t GetStat(struct stat* info) const;
	status_t GetPermissions(mode_t* permissions) const;
	status_t SetPermissions(mode_t permissions);

	// Writes length bytes at offset into the attribute's value and gives it
	// the type; writing at offset 0 replaces the whole value. Returns the
	// count written or a negative error; names longer than
	// B_ATTR_NAME_LENGTH - 6 characters give B_NAME_TOO_LONG.
	ssize_t WriteAttr(const char* name, type_code type, off_t offset, const void* buffer,
	                  size_t length);
	// Reads up to length bytes from offset of the attribute's value. The type
	// is not checked, as on the platform. B_ENTRY_NOT_FOUND when it is absent.
	ssize_t ReadAttr(const char* name, type_code type, off_t offset, void* buffer,
	                 size_t length) const;
	status_t RemoveAttr(const char* name);
	status_t GetAttrInfo(const char* name, attr_info* info) const;

	// Takes a snapshot of the attribute names; GetNextAttrName hands them out
	// one by one into a buffer of B_ATTR_NAME_LENGTH bytes and ends with
	// B_ENTRY_NOT_FOUND.
	status_t RewindAttrs();
	status_t GetNextAttrName(char* buffer);

protected:
	// Takes over an open descriptor (or records the error that opening gave).
	void _SetDescriptor(int descriptor, status_t status);
	int _Descriptor() const { return fDescriptor; }

private:
	status_t _ReadValue(const char* name, type_code* type, std::string* value) const;

	int fDescriptor;
	status_t fStatus;
	bool fLocked;
	bool fAttrsListed;
	std::vector<std::string> fAttrNames;
	size_t fNextAttr;
};

#endif  // _NODE_H
