#ifndef _MESSAGE_FIELD_H
#define _MESSAGE_FIELD_H

// Private to the app kit: how a message keeps its fields, and the checks an
// entry must pass before it is stored.

#include <string>
#include <vector>

#include <Message.h>

struct BMessage::Field
{
	std::string name;
	type_code type;
	bool fixedSize;
	// Each entry's bytes; strings keep their terminating NUL and nested
	// messages are kept flattened.
	std::vector<std::string> entries;
};

namespace BPrivate {

// B_OK when the bytes are a valid entry of the type: the exact size for the
// types the typed accessors read, a final NUL for strings, a valid flattened
// message (nested no deeper than allowed) for messages.
[[nodiscard]] status_t validate_entry(type_code type, const void* data, size_t size);

// The size every entry of the type must have, or 0 when any size will do.
size_t fixed_type_size(type_code type);

}  // namespace BPrivate

#endif  // _MESSAGE_FIELD_H
