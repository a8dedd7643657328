#ifndef _MESSAGE_CHECKSUM_H
#define _MESSAGE_CHECKSUM_H

// Private to the app kit: the CRC-32 that a flattened message carries over
// its bytes from offset 16 on (docs/message-format.md).
//
// The sum is built front to back. A nested message that lies in the bytes
// still to come, and whose own checksum is known to be right, can be added
// through that checksum instead of through its bytes: zlib combines the two
// sums. So a message nested 32 levels deep costs one pass over its bytes to
// check or to write, not one per level.

#include <cstddef>

#include <SupportDefs.h>

class MessageChecksum
{
public:
	// Sums the flattened message that starts at message.
	explicit MessageChecksum(const char* message);

	// The nested message at nested; its checksum must be right.
	void AddNested(const char* nested);
	// The checksum of the message, whose size is total bytes.
	uint32 Finish(size_t total);

	// The CRC-32 of any bytes.
	static uint32 Of(const char* data, size_t size);

private:
	const char* fMessage;
	size_t fSummed;
	uint32 fSum;
};

#endif  // _MESSAGE_CHECKSUM_H
