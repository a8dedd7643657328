#include "MessageChecksum.h"

#include <zlib.h>

namespace {

const size_t kChecksumStart = 16;
// Below this, summing the bytes again costs less than combining two sums.
const size_t kCombineFrom = 4096;

uint32 read32(const char* at)
{
	const uint8* bytes = reinterpret_cast<const uint8*>(at);
	return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 |
	       uint32(bytes[3]) << 24;
}

uint32 extend(uint32 sum, const char* data, size_t size)
{
	return uint32(crc32_z(sum, reinterpret_cast<const Bytef*>(data), size));
}

}  // namespace

MessageChecksum::MessageChecksum(const char* message)
    : fMessage(message), fSummed(kChecksumStart), fSum(uint32(crc32_z(0, NULL, 0)))
{
}

void MessageChecksum::AddNested(const char* nested)
{
	size_t body = read32(nested + 8) - kChecksumStart;
	if (body < kCombineFrom)
		return;
	// The nested header, up to its checksum, is summed as bytes; the body
	// it covers comes in through that checksum.
	size_t start = size_t(nested - fMessage);
	fSum = extend(fSum, fMessage + fSummed, start + kChecksumStart - fSummed);
	fSum = uint32(crc32_combine(fSum, read32(nested + 12), z_off_t(body)));
	fSummed = start + kChecksumStart + body;
}

uint32 MessageChecksum::Finish(size_t total)
{
	return extend(fSum, fMessage + fSummed, total - fSummed);
}

uint32 MessageChecksum::Of(const char* data, size_t size)
{
	return extend(uint32(crc32_z(0, NULL, 0)), data, size);
}
