// Unflattens arbitrary bytes, or a flattened sample message with bytes
// flipped and its length cut, from a buffer and from a stream. Whatever
// unflattens must be walkable and must flatten back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <MemoryIO.h>
#include <Message.h>

#include "SampleMessage.h"

namespace {

// Bit 0 of the first byte picks the mode: clear passes the whole input on as it is, that byte
// included; set treats the rest as edits to the sample.
std::string MakeInput(const uint8_t* data, size_t size)
{
	if (size == 0 || (data[0] & 1) == 0)
		return std::string(reinterpret_cast<const char*>(data), size);

	static const std::string kSample = Flattened(SampleMessage());
	std::string bytes = kSample;
	size_t i = 1;
	if (i + 1 < size) {
		// The + 1 lets the cut be anything from 0 to the full size. Its two bytes are consumed
		// even when bit 1 is clear and nothing is cut.
		size_t cut = (data[i] << 8 | data[i + 1]) % (bytes.size() + 1);
		if (data[0] & 2)
			bytes.resize(cut);
		i += 2;
	}
	// Each edit is a two-byte position, high byte first, and a mask to XOR. The input 01 00 00 00
	// 05 ff cuts nothing and inverts byte 5. The empty check prevents a modulo by zero after a cut
	// to 0.
	for (; i + 2 < size && !bytes.empty(); i += 3)
		bytes[(data[i] << 8 | data[i + 1]) % bytes.size()] ^= static_cast<char>(data[i + 2]);
	return bytes;
}

// Every entry the message lists must be found as data, or the run aborts; a nested entry that does
// not unflatten is merely not descended into.
void Walk(const BMessage& message, int depth)
{
	if (depth > BMessage::kMaxNestingDepth + 1)
		abort();
	char* name;
	type_code type;
	int32 count;
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		for (int32 j = 0; j < count; j++) {
			const void* data;
			ssize_t size;
			if (message.FindData(name, type, j, &data, &size) != B_OK)
				abort();
			BMessage nested;
			if (type == B_MESSAGE_TYPE && message.FindMessage(name, j, &nested) == B_OK)
				Walk(nested, depth + 1);
		}
	}
}

// The reference is the message's own first flattening, not the fuzzer's input: unflattening that
// and flattening again must reproduce it.
void Check(const BMessage& message)
{
	Walk(message, 0);
	std::string once = Flattened(message);
	BMessage again;
	if (once.empty() || again.Unflatten(once.data(), once.size()) != B_OK)
		abort();
	if (Flattened(again) != once)
		abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string bytes = MakeInput(data, size);

	BMessage fromBuffer;
	if (fromBuffer.Unflatten(bytes.data(), static_cast<ssize_t>(bytes.size())) == B_OK)
		Check(fromBuffer);

	BMemoryIO stream(bytes.data(), bytes.size());
	BMessage fromStream;
	if (fromStream.Unflatten(&stream) == B_OK)
		Check(fromStream);
	return 0;
}
