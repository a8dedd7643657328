/*
 * Checks an entry's bytes against its type code: fixed-size types by length alone, strings by
 * their last byte, nested messages by a full parse.
 */
#include "MessageField.h"

#include "MessageFlattener.h"

namespace BPrivate {

size_t fixed_type_size(type_code type)
{
	switch (type) {
		case B_BOOL_TYPE:
		case B_INT8_TYPE:
		case B_UINT8_TYPE:
			return 1;
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			return 2;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
			return 4;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
		case B_POINT_TYPE:
			return 8;
		case B_RECT_TYPE:
			return 16;
		case B_POINTER_TYPE:
			return sizeof(void*);
		default:
			return 0;
	}
}

status_t validate_entry(type_code type, const void* data, size_t size)
{
	size_t fixedSize = fixed_type_size(type);
	if (fixedSize != 0 && size != fixedSize)
		return B_BAD_VALUE;
	const char* bytes = static_cast<const char*>(data);
	// The size is tested first, since bytes[size - 1] would read before the data of an empty
	// entry.
	if (type == B_STRING_TYPE && (size == 0 || bytes[size - 1] != '\0'))
		return B_BAD_VALUE;
	if (type == B_MESSAGE_TYPE) {
		// The entry nests one level below the message that holds it.
		int32 depth;
		// With the limit at 32, an entry of depth 31 still passes and makes its holder 32 deep.
		if (BMessageFlattener::Validate(bytes, size, BMessage::kMaxNestingDepth - 1, &depth) !=
		    B_OK)
			return B_BAD_VALUE;
	}
	return B_OK;
}

}  // namespace BPrivate
