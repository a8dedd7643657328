// Flattening a message to memory or a stream, reading it back, and the
// readable dump.

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include <DataIO.h>
#include <Message.h>

#include "MessageField.h"
#include "MessageFlattener.h"

namespace {

// Streams are read in pieces, so memory grows only with bytes that arrived.
const size_t kReadChunk = 64 * 1024;

// Shows the code as four quoted characters when all of them can be printed, and as eight hex
// digits otherwise.
void print_code(uint32 code)
{
	// The most significant byte comes first: 0x41424344 becomes "ABCD" and prints as 'ABCD', while
	// 0x00000001 holds unprintable bytes and prints as 0x00000001.
	char text[5] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code), '\0'};
	bool printable = true;
	for (int i = 0; i < 4; i++)
		printable = printable && isprint(static_cast<unsigned char>(text[i]));
	if (printable)
		printf("'%s'", text);
	else
		printf("0x%08" PRIx32, code);
}

void print_entry(type_code type, const std::string& entry)
{
	// The fixed-size cases read 1, 4 or 8 bytes without looking at entry.size(), so they rely on
	// the entry being as long as its type requires. The values are copied out with memcpy because
	// the bytes of a string need not be aligned for them.
	const char* data = entry.data();
	int64 i64;
	int32 i32;
	double d;
	float f;
	switch (type) {
		case B_STRING_TYPE:
			printf("string(\"%s\", %zu bytes)", data, entry.size());
			break;
		case B_INT32_TYPE:
			memcpy(&i32, data, 4);
			printf("int32(%" PRId32 ")", i32);
			break;
		case B_INT64_TYPE:
			memcpy(&i64, data, 8);
			printf("int64(%" PRId64 ")", i64);
			break;
		case B_BOOL_TYPE:
			printf("bool(%s)", data[0] != 0 ? "true" : "false");
			break;
		case B_FLOAT_TYPE:
			memcpy(&f, data, 4);
			printf("float(%g)", double(f));
			break;
		case B_DOUBLE_TYPE:
			memcpy(&d, data, 8);
			printf("double(%g)", d);
			break;
		default:
			printf("%zu bytes", entry.size());
			break;
	}
}

}  // namespace

status_t BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == NULL || size < 0)
		return B_BAD_VALUE;
	// The limit on the flattened size is tested before the caller's buffer, so an oversized
	// message gives B_BAD_VALUE however large the buffer is. B_NO_MEMORY means only that the
	// buffer is too small, and nothing has been written to it then.
	size_t needed = BMessageFlattener::FlattenedSize(*this);
	if (needed > size_t(kMaxFlattenedSize))
		return B_BAD_VALUE;
	if (needed > size_t(size))
		return B_NO_MEMORY;
	BMessageFlattener::Write(*this, buffer, needed);
	return B_OK;
}

status_t BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
	if (stream == NULL)
		return B_BAD_VALUE;
	size_t needed = BMessageFlattener::FlattenedSize(*this);
	if (needed > size_t(kMaxFlattenedSize))
		return B_BAD_VALUE;
	std::vector<char> buffer(needed);
	BMessageFlattener::Write(*this, buffer.data(), needed);
	size_t written = 0;
	status_t status = stream->WriteExactly(buffer.data(), needed, &written);
	// Set after a failed write too, so the caller can tell how many bytes went out. The earlier
	// B_BAD_VALUE returns leave it untouched.
	if (size != NULL)
		*size = ssize_t(written);
	return status;
}

// With no size to check against, the caller must guarantee kHeaderSize readable bytes, and after
// them as many as the header declares.
status_t BMessage::Unflatten(const char* buffer)
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	size_t declared;
	status_t status = BMessageFlattener::DeclaredSize(buffer, &declared);
	if (status != B_OK)
		return status;
	return BMessageFlattener::Read(*this, buffer, declared);
}

status_t BMessage::Unflatten(const char* buffer, ssize_t size)
{
	if (buffer == NULL || size < 0)
		return B_BAD_VALUE;
	return BMessageFlattener::Read(*this, buffer, size_t(size));
}

status_t BMessage::Unflatten(BDataIO* stream)
{
	if (stream == NULL)
		return B_BAD_VALUE;
	std::vector<char> buffer(BMessageFlattener::kHeaderSize);
	size_t got = 0;
	status_t status = stream->ReadExactly(buffer.data(), buffer.size(), &got);
	// An I/O error before the first byte means no message was there; after some bytes it means one
	// was cut short. Other errors go back unchanged.
	if (status == B_IO_ERROR)
		return got == 0 ? status_t(B_NOT_A_MESSAGE) : status_t(B_BAD_DATA);
	if (status != B_OK)
		return status;
	size_t declared;
	status = BMessageFlattener::DeclaredSize(buffer.data(), &declared);
	while (status == B_OK && buffer.size() < declared) {
		size_t start = buffer.size();
		// For a declared size of 150000, the 28 header bytes are followed by pieces of 65536,
		// 65536 and 18900. The last piece stops at the declared end, so bytes that follow in the
		// stream stay unread.
		size_t piece = std::min(kReadChunk, declared - start);
		buffer.resize(start + piece);
		status = stream->ReadExactly(buffer.data() + start, piece);
	}
	if (status == B_IO_ERROR)
		status = B_BAD_DATA;
	if (status != B_OK)
		return status;
	return BMessageFlattener::Read(*this, buffer.data(), buffer.size());
}

void BMessage::PrintToStream() const
{
	printf("BMessage(");
	print_code(what);
	printf(") {\n");
	for (const Field& field : fFields) {
		for (size_t i = 0; i < field.entries.size(); i++) {
			printf("\t%s[%zu], type ", field.name.c_str(), i);
			print_code(field.type);
			printf(": ");
			print_entry(field.type, field.entries[i]);
			printf("\n");
		}
	}
	printf("}\n");
	fflush(stdout);
}
