#ifndef FLAT_BYTES_H
#define FLAT_BYTES_H

// Flattened messages written by hand, as docs/message-format.md lays them
// out, for tests that forge inputs (a checksum that is right over content
// that is not) and benchmarks that build messages too large to add field by
// field. The CRC-32 is written here again, apart from the kit's.

#include <array>
#include <string>

#include <SupportDefs.h>

inline uint32 Crc32(const std::string& bytes, size_t from, size_t to)
{
	static const std::array<uint32, 256> kTable = [] {
		std::array<uint32, 256> table{};
		for (uint32 i = 0; i < 256; i++) {
			uint32 value = i;
			for (int bit = 0; bit < 8; bit++)
				value = (value & 1) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
			table[i] = value;
		}
		return table;
	}();
	uint32 crc = 0xFFFFFFFFu;
	for (size_t i = from; i < to; i++)
		crc = kTable[(crc ^ uint8(bytes[i])) & 0xFF] ^ (crc >> 8);
	return crc ^ 0xFFFFFFFFu;
}

inline uint32 Crc32(const std::string& bytes, size_t from)
{
	return Crc32(bytes, from, bytes.size());
}

inline void Put32(std::string& bytes, uint32 value)
{
	for (int i = 0; i < 4; i++)
		bytes.push_back(char(value >> (8 * i)));
}

inline void Put16(std::string& bytes, uint16 value)
{
	bytes.push_back(char(value));
	bytes.push_back(char(value >> 8));
}

inline void Set32(std::string& bytes, size_t at, uint32 value)
{
	for (int i = 0; i < 4; i++)
		bytes[at + size_t(i)] = char(value >> (8 * i));
}

inline uint32 Get32(const std::string& bytes, size_t at)
{
	uint32 value = 0;
	for (int i = 0; i < 4; i++)
		value |= uint32(uint8(bytes[at + size_t(i)])) << (8 * i);
	return value;
}

// A header with the given depth and field count; Seal fills size and checksum.
inline std::string Header(uint16 depth, uint32 fieldCount)
{
	std::string bytes = "VMSG";
	Put16(bytes, 1);
	Put16(bytes, 0);
	Put32(bytes, 0);
	Put32(bytes, 0);
	Put32(bytes, 'what');
	Put16(bytes, depth);
	Put16(bytes, 0);
	Put32(bytes, fieldCount);
	return bytes;
}

inline void FieldHeader(std::string& bytes, type_code type, bool fixed, const std::string& name,
                        uint32 count)
{
	Put32(bytes, type);
	bytes.push_back(fixed ? 1 : 0);
	bytes.push_back(char(name.size()));
	Put16(bytes, 0);
	Put32(bytes, count);
	bytes += name;
}

// Fills in the size and the checksum of the message of total bytes at at,
// which may be nested in bytes.
inline void SealAt(std::string& bytes, size_t at, size_t total)
{
	Set32(bytes, at + 8, uint32(total));
	Set32(bytes, at + 12, Crc32(bytes, at + 16, at + total));
}

inline std::string Seal(std::string bytes)
{
	SealAt(bytes, 0, bytes.size());
	return bytes;
}

#endif  // FLAT_BYTES_H
