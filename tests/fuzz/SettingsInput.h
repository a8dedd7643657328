#ifndef SETTINGS_INPUT_H
#define SETTINGS_INPUT_H

// What the settings fuzzer reads from its input: a settings file's data and
// the attributes on it, laid out so that a real saved file can be written as
// a seed and a mutation of one stays close to a real file:
//
//   data size (4 bytes, little-endian), the data,
//   then until the input ends, for each attribute:
//   name size (1 byte), the name, type code (4 bytes), value size (2 bytes),
//   the value.
//
// Parse takes whatever is there: sizes past the end are cut to what remains.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <SupportDefs.h>

struct SettingsInput
{
	struct Attribute
	{
		std::string name;
		type_code type;
		std::string value;
	};

	std::string data;
	std::vector<Attribute> attributes;

	static SettingsInput Parse(const uint8_t* bytes, size_t size)
	{
		SettingsInput input;
		Cursor cursor{bytes, size};
		input.data = cursor.Take(cursor.Number(4));
		while (cursor.left > 0) {
			Attribute attribute;
			attribute.name = cursor.Take(cursor.Number(1));
			attribute.type = type_code(cursor.Number(4));
			attribute.value = cursor.Take(cursor.Number(2));
			input.attributes.push_back(attribute);
		}
		return input;
	}

	std::string Compose() const
	{
		std::string bytes;
		Put(&bytes, data.size(), 4);
		bytes += data;
		for (const Attribute& attribute : attributes) {
			Put(&bytes, attribute.name.size(), 1);
			bytes += attribute.name;
			Put(&bytes, attribute.type, 4);
			Put(&bytes, attribute.value.size(), 2);
			bytes += attribute.value;
		}
		return bytes;
	}

private:
	struct Cursor
	{
		const uint8_t* at;
		size_t left;

		uint64_t Number(int size)
		{
			uint64_t value = 0;
			for (int i = 0; i < size && left > 0; i++, at++, left--)
				value |= uint64_t(*at) << (8 * i);
			return value;
		}

		std::string Take(uint64_t size)
		{
			size_t taken = size_t(std::min<uint64_t>(size, left));
			std::string text(reinterpret_cast<const char*>(at), taken);
			at += taken;
			left -= taken;
			return text;
		}
	};

	static void Put(std::string* bytes, uint64_t value, int size)
	{
		for (int i = 0; i < size; i++)
			bytes->push_back(char(value >> (8 * i)));
	}
};

#endif  // SETTINGS_INPUT_H
