#ifndef ATTRIBUTE_MIRROR_H
#define ATTRIBUTE_MIRROR_H

// Writes the attributes that mirror a settings message onto the file that a
// save is writing: one per entry of each field of a mirrored type, nested
// messages walked under their prefix (docs/storage.md gives the names).
//
// The data is the settings; the attributes are a copy of it. An attribute
// that the file system has no room for (a value larger than it takes, more
// than it keeps for one file, a name list that it could no longer hand out)
// is left out and counted, and the walk goes on. A field whose name cannot be
// part of an attribute name (empty, holding ":", or making the name too long)
// is passed over without counting, its value staying in the data only. Any
// other failure ends the walk with its error.
//
// One object serves one save of one file, in one thread.

#include <string>

#include <Message.h>

class BNode;

class AttributeMirror
{
public:
	explicit AttributeMirror(BNode* node);

	[[nodiscard]] status_t Store(const BMessage& message);
	// How many entries got no attribute for want of room.
	int32 LeftOut() const { return fLeftOut; }

private:
	status_t _StoreMessage(const BMessage& message, const std::string& prefix);
	status_t _StoreField(const BMessage& message, const std::string& prefix, const char* name,
	                     type_code type, int32 count);
	status_t _StoreEntry(const std::string& attribute, type_code type, const void* data,
	                     ssize_t size);

	BNode* fNode;
	// Bytes that the names written so far take in the node's name list.
	size_t fListBytes;
	int32 fLeftOut;
};

#endif  // ATTRIBUTE_MIRROR_H
