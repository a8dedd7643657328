#include "MessageFlattener.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "MessageChecksum.h"
#include "MessageField.h"

// Entry data is copied as the host lays it out; the format says little-endian.
static_assert(std::endian::native == std::endian::little,
              "flattened entries are written in host order, which must be little-endian");

namespace {

const char kMagic[4] = {'V', 'M', 'S', 'G'};
const uint16 kVersion = 1;
const uint8 kFixedSizeFlag = 0x01;
const size_t kFieldHeaderSize = 12;
const size_t kChecksumStart = 16;

// Fuzzing builds take any checksum, so that mutated input reaches the parser
// behind it; every other check stays.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr bool kVerifyChecksums = false;
#else
constexpr bool kVerifyChecksums = true;
#endif

class Writer
{
public:
	explicit Writer(char* at) : fAt(reinterpret_cast<uint8*>(at)) {}

	const char* At() const { return reinterpret_cast<const char*>(fAt); }
	void Put8(uint8 value) { *fAt++ = value; }
	void Put16(uint16 value)
	{
		Put8(uint8(value));
		Put8(uint8(value >> 8));
	}
	void Put32(uint32 value)
	{
		Put16(uint16(value));
		Put16(uint16(value >> 16));
	}
	void PutBytes(const void* data, size_t size)
	{
		if (size > 0)
			memcpy(fAt, data, size);
		fAt += size;
	}

private:
	uint8* fAt;
};

class Reader
{
public:
	Reader(const char* at, size_t size) : fAt(reinterpret_cast<const uint8*>(at)), fLeft(size) {}

	size_t Left() const { return fLeft; }
	bool Get8(uint8* value)
	{
		if (fLeft < 1)
			return false;
		*value = *fAt++;
		fLeft--;
		return true;
	}
	bool Get16(uint16* value)
	{
		uint8 low, high;
		if (!Get8(&low) || !Get8(&high))
			return false;
		*value = uint16(low | (high << 8));
		return true;
	}
	bool Get32(uint32* value)
	{
		uint16 low, high;
		if (!Get16(&low) || !Get16(&high))
			return false;
		*value = uint32(low) | (uint32(high) << 16);
		return true;
	}
	bool GetBytes(size_t size, const char** data)
	{
		if (fLeft < size)
			return false;
		*data = reinterpret_cast<const char*>(fAt);
		fAt += size;
		fLeft -= size;
		return true;
	}

private:
	const uint8* fAt;
	size_t fLeft;
};

uint16 read16(const char* at)
{
	const uint8* bytes = reinterpret_cast<const uint8*>(at);
	return uint16(bytes[0] | (bytes[1] << 8));
}

uint32 read32(const char* at)
{
	return uint32(read16(at)) | (uint32(read16(at + 2)) << 16);
}

bool uses_fixed_layout(const BMessage::Field& field)
{
	// Zero-size entries go with their sizes, so a count can never stand for
	// more entries than there are bytes.
	return field.fixedSize && !field.entries[0].empty();
}

size_t field_size(const BMessage::Field& field)
{
	size_t size = kFieldHeaderSize + field.name.size();
	if (uses_fixed_layout(field))
		return size + 4 + field.entries.size() * field.entries[0].size();
	for (const std::string& entry : field.entries)
		size += 4 + entry.size();
	return size;
}

void write_field(Writer& writer, const BMessage::Field& field, MessageChecksum* checksum)
{
	bool fixed = uses_fixed_layout(field);
	writer.Put32(field.type);
	writer.Put8(fixed ? kFixedSizeFlag : 0);
	writer.Put8(uint8(field.name.size()));
	writer.Put16(0);
	writer.Put32(uint32(field.entries.size()));
	writer.PutBytes(field.name.data(), field.name.size());
	if (fixed)
		writer.Put32(uint32(field.entries[0].size()));
	for (const std::string& entry : field.entries) {
		if (!fixed)
			writer.Put32(uint32(entry.size()));
		const char* start = writer.At();
		writer.PutBytes(entry.data(), entry.size());
		// A stored message's checksum is right, so its bytes need no new sum.
		if (field.type == B_MESSAGE_TYPE)
			checksum->AddNested(start);
	}
}

}  // namespace

// Reading, with the depth the message may still nest below it. Without a
// field list it only checks, so nested messages cost no memory per entry.
// A stored message (an entry that a message already holds, which was checked
// whole when it was stored) is read without its checksum and without going
// down into its nested entries again: that is what keeps a deep message from
// costing its size once per level each time a level is taken out.
class FlatReader
{
public:
	FlatReader(const char* buffer, size_t size, int32 maxDepth, bool stored)
	    : fBuffer(buffer),
	      fSize(size),
	      fMaxDepth(maxDepth),
	      fDepth(0),
	      fEntries(0),
	      fKeep(true),
	      fStored(stored),
	      fChecksum(buffer)
	{
	}

	status_t Read(uint32* what, std::vector<BMessage::Field>* fields);
	int32 Depth() const { return fDepth; }

private:
	status_t _ReadHeader(Reader& reader, uint32* what, uint32* fieldCount);
	status_t _ReadField(Reader& reader, BMessage::Field* field);
	status_t _ReadEntries(Reader& reader, uint32 count, BMessage::Field* field);
	bool _IsNewName(std::string_view name);
	status_t _CheckEntry(type_code type, const char* data, size_t size);
	status_t _CheckStoredNested(const char* data, size_t size) const;
	bool _ChecksumMatches(size_t total);

	const char* fBuffer;
	size_t fSize;
	int32 fMaxDepth;
	int32 fDepth;
	uint64 fEntries;
	bool fKeep;
	bool fStored;
	// Summed while the fields are read, so that nested messages, whose own
	// checksums are checked first, come in through them.
	MessageChecksum fChecksum;
	// The names read so far, to find one that comes twice.
	std::vector<std::string_view> fNames;
	BPrivate::FieldIndex fNameIndex;
};

status_t FlatReader::Read(uint32* what, std::vector<BMessage::Field>* fields)
{
	size_t total;
	if (fSize < BMessageFlattener::kHeaderSize)
		return B_NOT_A_MESSAGE;
	status_t status = BMessageFlattener::DeclaredSize(fBuffer, &total);
	if (status != B_OK)
		return status;
	if (total > fSize)
		return B_BAD_DATA;
	Reader reader(fBuffer + kChecksumStart, total - kChecksumStart);
	uint32 fieldCount;
	status = _ReadHeader(reader, what, &fieldCount);
	fKeep = fields != NULL;
	BMessage::Field scratch;
	for (uint32 i = 0; status == B_OK && i < fieldCount; i++) {
		if (fKeep)
			fields->emplace_back();
		status = _ReadField(reader, fKeep ? &fields->back() : &scratch);
	}
	if (status == B_OK && reader.Left() != 0)
		status = B_BAD_DATA;
	if (status == B_OK && !_ChecksumMatches(total))
		status = B_BAD_DATA;
	return status;
}

bool FlatReader::_ChecksumMatches(size_t total)
{
	// Every size was checked while reading, so the sum stays in the buffer.
	if (!kVerifyChecksums || fStored)
		return true;
	return fChecksum.Finish(total) == read32(fBuffer + 12);
}

status_t FlatReader::_ReadHeader(Reader& reader, uint32* what, uint32* fieldCount)
{
	uint16 depth, reserved;
	if (!reader.Get32(what) || !reader.Get16(&depth) || !reader.Get16(&reserved) ||
	    !reader.Get32(fieldCount))
		return B_BAD_DATA;
	if (reserved != 0 || depth > fMaxDepth || *fieldCount > reader.Left() / kFieldHeaderSize)
		return B_BAD_DATA;
	fDepth = depth;
	return B_OK;
}

status_t FlatReader::_ReadField(Reader& reader, BMessage::Field* field)
{
	uint8 flags, nameLength;
	uint16 reserved;
	uint32 count;
	const char* name;
	if (!reader.Get32(&field->type) || !reader.Get8(&flags) || !reader.Get8(&nameLength) ||
	    !reader.Get16(&reserved) || !reader.Get32(&count) || !reader.GetBytes(nameLength, &name))
		return B_BAD_DATA;
	if ((flags & ~kFixedSizeFlag) != 0 || reserved != 0 || count == 0 ||
	    field->type == B_ANY_TYPE || memchr(name, '\0', nameLength) != NULL)
		return B_BAD_DATA;
	if (fKeep)
		field->name.assign(name, nameLength);
	if (!_IsNewName(std::string_view(name, nameLength)))
		return B_BAD_DATA;
	field->fixedSize = (flags & kFixedSizeFlag) != 0;
	return _ReadEntries(reader, count, field);
}

bool FlatReader::_IsNewName(std::string_view name)
{
	uint32 position = uint32(fNames.size());
	fNames.push_back(name);
	return fNameIndex.Insert(name, position, [this](uint32 at) { return fNames[at]; }) ==
	       BPrivate::FieldIndex::kNone;
}

status_t FlatReader::_ReadEntries(Reader& reader, uint32 count, BMessage::Field* field)
{
	uint32 itemSize = 0;
	if (field->fixedSize) {
		if (!reader.Get32(&itemSize) || itemSize == 0 || uint64(count) * itemSize > reader.Left())
			return B_BAD_DATA;
	} else if (count > reader.Left() / 4) {
		return B_BAD_DATA;
	}
	fEntries += count;
	if (fEntries > uint64(BMessage::kMaxEntries))
		return B_BAD_DATA;
	if (fKeep)
		field->entries.reserve(count);
	for (uint32 i = 0; i < count; i++) {
		uint32 size = itemSize;
		const char* data;
		if ((!field->fixedSize && !reader.Get32(&size)) || !reader.GetBytes(size, &data))
			return B_BAD_DATA;
		if (_CheckEntry(field->type, data, size) != B_OK)
			return B_BAD_DATA;
		if (fKeep)
			field->entries.emplace_back(data, size);
	}
	return B_OK;
}

status_t FlatReader::_CheckEntry(type_code type, const char* data, size_t size)
{
	if (type != B_MESSAGE_TYPE)
		return BPrivate::validate_entry(type, data, size);
	if (fStored)
		return _CheckStoredNested(data, size);
	int32 depth;
	status_t status = BMessageFlattener::Validate(data, size, fDepth - 1, &depth);
	if (status == B_OK && kVerifyChecksums)
		fChecksum.AddNested(data);
	return status;
}

status_t FlatReader::_CheckStoredNested(const char* data, size_t size) const
{
	// Only what reading and depth counting rely on: a header, a size that
	// fits, a depth below this message's.
	size_t declared;
	if (size < BMessageFlattener::kHeaderSize ||
	    BMessageFlattener::DeclaredSize(data, &declared) != B_OK || declared > size)
		return B_BAD_DATA;
	return read16(data + 20) < fDepth ? B_OK : B_BAD_DATA;
}

size_t BMessageFlattener::FlattenedSize(const BMessage& message)
{
	size_t size = kHeaderSize;
	for (const BMessage::Field& field : message.fFields)
		size += field_size(field);
	return size;
}

void BMessageFlattener::Write(const BMessage& message, char* buffer, size_t size)
{
	Writer writer(buffer);
	MessageChecksum checksum(buffer);
	writer.PutBytes(kMagic, sizeof(kMagic));
	writer.Put16(kVersion);
	writer.Put16(0);
	writer.Put32(uint32(size));
	writer.Put32(0);
	writer.Put32(message.what);
	writer.Put16(uint16(Depth(message)));
	writer.Put16(0);
	writer.Put32(uint32(message.fFields.size()));
	for (const BMessage::Field& field : message.fFields)
		write_field(writer, field, &checksum);
	Writer(buffer + 12).Put32(checksum.Finish(size));
}

status_t BMessageFlattener::Read(BMessage& message, const char* buffer, size_t size)
{
	return _Read(message, buffer, size, false);
}

status_t BMessageFlattener::ReadStored(BMessage& message, const char* buffer, size_t size)
{
	return _Read(message, buffer, size, true);
}

status_t BMessageFlattener::_Read(BMessage& message, const char* buffer, size_t size, bool stored)
{
	uint32 what;
	std::vector<BMessage::Field> fields;
	FlatReader reader(buffer, size, BMessage::kMaxNestingDepth, stored);
	status_t status = reader.Read(&what, &fields);
	if (status != B_OK)
		return status;
	message.what = what;
	message.fFields.swap(fields);
	message._IndexFields();
	return B_OK;
}

status_t BMessageFlattener::Validate(const char* buffer, size_t size, int32 maxDepth, int32* depth)
{
	if (maxDepth < 0)
		return B_BAD_DATA;
	uint32 what;
	FlatReader reader(buffer, size, maxDepth, false);
	status_t status = reader.Read(&what, NULL);
	if (status == B_OK)
		*depth = reader.Depth();
	return status;
}

status_t BMessageFlattener::DeclaredSize(const char* header, size_t* size)
{
	if (memcmp(header, kMagic, sizeof(kMagic)) != 0)
		return B_NOT_A_MESSAGE;
	if (read16(header + 4) != kVersion || read16(header + 6) != 0)
		return B_BAD_DATA;
	*size = read32(header + 8);
	if (*size < kHeaderSize || *size > size_t(BMessage::kMaxFlattenedSize))
		return B_BAD_DATA;
	return B_OK;
}

int32 BMessageFlattener::Depth(const BMessage& message)
{
	int32 depth = 0;
	for (const BMessage::Field& field : message.fFields) {
		if (field.type != B_MESSAGE_TYPE)
			continue;
		for (const std::string& entry : field.entries)
			depth = std::max(depth, EntryDepth(entry) + 1);
	}
	return depth;
}

int32 BMessageFlattener::EntryDepth(const std::string& flattened)
{
	// Stored message entries were validated, so the header is there.
	return read16(flattened.data() + 20);
}
