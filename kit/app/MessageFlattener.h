#ifndef _MESSAGE_FLATTENER_H
#define _MESSAGE_FLATTENER_H

// Private to the app kit: writes and reads the flattened form of a message
// (docs/message-format.md). Reading checks every size against the bytes that
// remain before it allocates or copies, so any input fails cleanly.

#include <string>

#include <Message.h>

class BMessageFlattener
{
public:
	static constexpr size_t kHeaderSize = 28;

	static size_t FlattenedSize(const BMessage& message);
	// The buffer holds at least FlattenedSize(message) bytes.
	static void Write(const BMessage& message, char* buffer, size_t size);
	// Replaces the message's what and fields on success only.
	[[nodiscard]] static status_t Read(BMessage& message, const char* buffer, size_t size);
	// Read for an entry that a message holds: it was checked whole when it
	// was stored, so its checksum and its nested entries are not checked
	// again, which makes taking out one level cost that level's bytes only.
	[[nodiscard]] static status_t ReadStored(BMessage& message, const char* buffer, size_t size);
	// Checks a flattened message; *depth receives its nesting depth.
	[[nodiscard]] static status_t Validate(const char* buffer, size_t size, int32 maxDepth,
	                                       int32* depth);
	// The total size a header declares; B_NOT_A_MESSAGE when the header is not
	// one of ours or the size is out of range. Needs kHeaderSize bytes.
	[[nodiscard]] static status_t DeclaredSize(const char* header, size_t* size);
	// Nesting depth of a message: 0 without nested messages.
	static int32 Depth(const BMessage& message);
	static int32 EntryDepth(const std::string& flattened);

private:
	static status_t _Read(BMessage& message, const char* buffer, size_t size, bool stored);
};

#endif  // _MESSAGE_FLATTENER_H
