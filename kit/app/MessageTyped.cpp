// The typed accessors of BMessage: each stores or reads one value through the
// generic data calls, so every size and type check lives in one place.

#include <cstring>
#include <utility>

#include <Message.h>

#include "MessageFlattener.h"

// The numeric types differ only in their C++ type and type code.
#define MESSAGE_FIXED_ACCESSORS(Name, Type, typeCode)                               \
	status_t BMessage::Add##Name(const char* name, Type value)                      \
	{                                                                               \
		return AddData(name, typeCode, &value, sizeof(value), true);                \
	}                                                                               \
	status_t BMessage::Find##Name(const char* name, Type* value) const              \
	{                                                                               \
		return _FindFixed(name, typeCode, 0, value, sizeof(*value));                \
	}                                                                               \
	status_t BMessage::Find##Name(const char* name, int32 index, Type* value) const \
	{                                                                               \
		return _FindFixed(name, typeCode, index, value, sizeof(*value));            \
	}                                                                               \
	status_t BMessage::Replace##Name(const char* name, Type value)                  \
	{                                                                               \
		return ReplaceData(name, typeCode, 0, &value, sizeof(value));               \
	}                                                                               \
	status_t BMessage::Replace##Name(const char* name, int32 index, Type value)     \
	{                                                                               \
		return ReplaceData(name, typeCode, index, &value, sizeof(value));           \
	}                                                                               \
	bool BMessage::Has##Name(const char* name, int32 index) const                   \
	{                                                                               \
		return HasData(name, typeCode, index);                                      \
	}

// Each use defines seven methods: Add, two forms each of Find and Replace, and Has, with the forms
// that take no index working on entry 0. The size passed on is sizeof the C++ type, so type and
// type code must agree: int8 goes with 1 byte, double with 8. Find hands the caller's pointer
// straight to _FindFixed.
MESSAGE_FIXED_ACCESSORS(Int8, int8, B_INT8_TYPE)
MESSAGE_FIXED_ACCESSORS(Int16, int16, B_INT16_TYPE)
MESSAGE_FIXED_ACCESSORS(Int32, int32, B_INT32_TYPE)
MESSAGE_FIXED_ACCESSORS(Int64, int64, B_INT64_TYPE)
MESSAGE_FIXED_ACCESSORS(UInt8, uint8, B_UINT8_TYPE)
MESSAGE_FIXED_ACCESSORS(UInt16, uint16, B_UINT16_TYPE)
MESSAGE_FIXED_ACCESSORS(UInt32, uint32, B_UINT32_TYPE)
MESSAGE_FIXED_ACCESSORS(UInt64, uint64, B_UINT64_TYPE)
MESSAGE_FIXED_ACCESSORS(Float, float, B_FLOAT_TYPE)
MESSAGE_FIXED_ACCESSORS(Double, double, B_DOUBLE_TYPE)

#undef MESSAGE_FIXED_ACCESSORS

// A bool is one byte; any byte other than 0 reads as true, since flattened
// input may hold any value there.

status_t BMessage::AddBool(const char* name, bool value)
{
	// Converted to a uint8 of exactly 0 or 1, so the stored size is 1 whatever sizeof(bool) is.
	uint8 byte = value ? 1 : 0;
	return AddData(name, B_BOOL_TYPE, &byte, 1, true);
}

status_t BMessage::FindBool(const char* name, bool* value) const
{
	return FindBool(name, 0, value);
}

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const
{
	// The check has to be here because _FindFixed is given the local byte and never sees the
	// caller's pointer. On failure *value keeps what it held.
	if (value == NULL)
		return B_BAD_VALUE;
	uint8 byte;
	status_t status = _FindFixed(name, B_BOOL_TYPE, index, &byte, 1);
	if (status == B_OK)
		*value = byte != 0;
	return status;
}

status_t BMessage::ReplaceBool(const char* name, bool value)
{
	return ReplaceBool(name, 0, value);
}

status_t BMessage::ReplaceBool(const char* name, int32 index, bool value)
{
	uint8 byte = value ? 1 : 0;
	return ReplaceData(name, B_BOOL_TYPE, index, &byte, 1);
}

bool BMessage::HasBool(const char* name, int32 index) const
{
	return HasData(name, B_BOOL_TYPE, index);
}

// Strings: the entry is the text with its NUL.

status_t BMessage::AddString(const char* name, const char* string)
{
	// Tested before strlen, which may not be given NULL. The size counts the NUL, so "abc" is
	// stored as 4 bytes and "" as 1. The last argument is false, unlike for the numbers, since
	// strings differ in length from entry to entry.
	if (string == NULL)
		return B_BAD_VALUE;
	return AddData(name, B_STRING_TYPE, string, ssize_t(strlen(string) + 1), false);
}

status_t BMessage::AddString(const char* name, const std::string& string)
{
	// Going through c_str() ends the text at its first NUL: a std::string holding 'a', 'b', NUL,
	// 'c' is stored as the 3 bytes of "ab".
	return AddString(name, string.c_str());
}

status_t BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, const char** string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	// No copy is made here: the caller gets the very pointer that FindData hands out and must not
	// free it. The size is not asked for, since the text ends at its NUL.
	const void* data;
	status_t status = FindData(name, B_STRING_TYPE, index, &data, NULL);
	if (status == B_OK)
		*string = static_cast<const char*>(data);
	return status;
}

status_t BMessage::FindString(const char* name, std::string* string) const
{
	return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, std::string* string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	// Looks the text up through the pointer overload, then copies it, so the result no longer
	// depends on the message. The caller's string is changed only on success.
	const char* text;
	status_t status = FindString(name, index, &text);
	if (status == B_OK)
		string->assign(text);
	return status;
}

status_t BMessage::ReplaceString(const char* name, const char* string)
{
	return ReplaceString(name, 0, string);
}

status_t BMessage::ReplaceString(const char* name, int32 index, const char* string)
{
	if (string == NULL)
		return B_BAD_VALUE;
	// The size is taken from the new text, so it may differ from that of the entry being replaced:
	// "yes" passes 4 bytes where "no" passed 3.
	return ReplaceData(name, B_STRING_TYPE, index, string, ssize_t(strlen(string) + 1));
}

status_t BMessage::ReplaceString(const char* name, const std::string& string)
{
	return ReplaceString(name, 0, string.c_str());
}

status_t BMessage::ReplaceString(const char* name, int32 index, const std::string& string)
{
	// c_str() is never NULL, so the NULL check in the overload it calls cannot fail here; an
	// embedded NUL ends the text as in AddString.
	return ReplaceString(name, index, string.c_str());
}

bool BMessage::HasString(const char* name, int32 index) const
{
	return HasData(name, B_STRING_TYPE, index);
}

// Points and rectangles are stored as their floats in member order.

status_t BMessage::AddPoint(const char* name, BPoint point)
{
	// Copied into an array so that the entry is two floats, 8 bytes, whatever the layout of
	// BPoint. FindPoint and ReplacePoint rely on the same order, x before y.
	float values[2] = {point.x, point.y};
	return AddData(name, B_POINT_TYPE, values, sizeof(values), true);
}

status_t BMessage::FindPoint(const char* name, BPoint* point) const
{
	return FindPoint(name, 0, point);
}

status_t BMessage::FindPoint(const char* name, int32 index, BPoint* point) const
{
	if (point == NULL)
		return B_BAD_VALUE;
	// Read into a local array first, so a missing entry or a wrong type leaves the caller's point
	// as it was.
	float values[2];
	status_t status = _FindFixed(name, B_POINT_TYPE, index, values, sizeof(values));
	if (status == B_OK)
		point->Set(values[0], values[1]);
	return status;
}

status_t BMessage::ReplacePoint(const char* name, BPoint point)
{
	return ReplacePoint(name, 0, point);
}

status_t BMessage::ReplacePoint(const char* name, int32 index, BPoint point)
{
	float values[2] = {point.x, point.y};
	return ReplaceData(name, B_POINT_TYPE, index, values, sizeof(values));
}

bool BMessage::HasPoint(const char* name, int32 index) const
{
	return HasData(name, B_POINT_TYPE, index);
}

status_t BMessage::AddRect(const char* name, BRect rect)
{
	// The order left, top, right, bottom is part of the stored form: FindRect passes the four
	// values to Set in the same order, and ReplaceRect writes them so. The entry is 16 bytes.
	float values[4] = {rect.left, rect.top, rect.right, rect.bottom};
	return AddData(name, B_RECT_TYPE, values, sizeof(values), true);
}

status_t BMessage::FindRect(const char* name, BRect* rect) const
{
	return FindRect(name, 0, rect);
}

status_t BMessage::FindRect(const char* name, int32 index, BRect* rect) const
{
	if (rect == NULL)
		return B_BAD_VALUE;
	// As in FindPoint, the values go through a local array, and rect is set only once all four
	// have been read.
	float values[4];
	status_t status = _FindFixed(name, B_RECT_TYPE, index, values, sizeof(values));
	if (status == B_OK)
		rect->Set(values[0], values[1], values[2], values[3]);
	return status;
}

status_t BMessage::ReplaceRect(const char* name, BRect rect)
{
	return ReplaceRect(name, 0, rect);
}

status_t BMessage::ReplaceRect(const char* name, int32 index, BRect rect)
{
	float values[4] = {rect.left, rect.top, rect.right, rect.bottom};
	return ReplaceData(name, B_RECT_TYPE, index, values, sizeof(values));
}

bool BMessage::HasRect(const char* name, int32 index) const
{
	return HasData(name, B_RECT_TYPE, index);
}

// Nested messages are stored flattened; finding one unflattens a copy. A
// message's own entries are all valid, so what it flattens to is too, and
// only the limits on size and depth are checked when it is stored.

static status_t flatten_to_string(const BMessage* message, std::string* flat)
{
	if (message == NULL)
		return B_BAD_VALUE;
	// Both limits are tested before flat is touched, so a refused message costs no allocation. The
	// deepest message accepted has a depth of kMaxNestingDepth - 1, because storing it adds one
	// level.
	size_t size = BMessageFlattener::FlattenedSize(*message);
	if (size > size_t(BMessage::kMaxFlattenedSize))
		return B_BAD_VALUE;
	// The entry nests one level below the message that holds it.
	if (BMessageFlattener::Depth(*message) >= BMessage::kMaxNestingDepth)
		return B_BAD_VALUE;
	// Write needs a buffer of at least FlattenedSize bytes, so the string is brought to that size
	// first and then filled in place.
	flat->resize(size);
	BMessageFlattener::Write(*message, flat->data(), size);
	return B_OK;
}

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
	// The entry is a snapshot: later changes to the caller's message do not reach it, and the
	// caller keeps ownership. As the flattening is finished before the entry is added, a message
	// can even be added to itself and then holds its earlier contents. Moving the string avoids a
	// second copy of what may be a large buffer.
	std::string flat;
	status_t status = flatten_to_string(message, &flat);
	if (status != B_OK)
		return status;
	return _AddEntry(name, B_MESSAGE_TYPE, std::move(flat), false, 1);
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}

status_t BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	// Data and size describe the stored flattened bytes, and ReadStored rebuilds a separate
	// message from them. Changing the result therefore does not change the entry; ReplaceMessage
	// is needed to store it back. If reading fails, the caller's message keeps its what and
	// fields.
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_MESSAGE_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	return BMessageFlattener::ReadStored(*message, static_cast<const char*>(data), size_t(size));
}

status_t BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
	return ReplaceMessage(name, 0, message);
}

status_t BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
	std::string flat;
	// Flattened before the entry is looked up, so a NULL, oversized or too deeply nested message
	// is reported first and the old entry stays in place.
	status_t status = flatten_to_string(message, &flat);
	if (status != B_OK)
		return status;
	return _ReplaceEntry(name, B_MESSAGE_TYPE, index, std::move(flat));
}

bool BMessage::HasMessage(const char* name, int32 index) const
{
	return HasData(name, B_MESSAGE_TYPE, index);
}

// Pointers only make sense within the process; they are stored as their bits.

status_t BMessage::AddPointer(const char* name, const void* pointer)
{
	// The address of the parameter is passed, so the pointer's own bits are stored and not the
	// object it points to. The size is that of a pointer, 8 bytes in a 64-bit process. A NULL
	// pointer is an ordinary value here.
	return AddData(name, B_POINTER_TYPE, &pointer, sizeof(pointer), true);
}

status_t BMessage::FindPointer(const char* name, void** pointer) const
{
	return FindPointer(name, 0, pointer);
}

status_t BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
	// The bits are written straight into the caller's variable. Nothing here keeps the object
	// alive, so sender and receiver must agree on who owns it and for how long.
	return _FindFixed(name, B_POINTER_TYPE, index, pointer, sizeof(*pointer));
}

status_t BMessage::ReplacePointer(const char* name, const void* pointer)
{
	return ReplacePointer(name, 0, pointer);
}

status_t BMessage::ReplacePointer(const char* name, int32 index, const void* pointer)
{
	// As in AddPointer, &pointer is the address of the parameter; passing pointer itself would
	// store bytes of the object instead.
	return ReplaceData(name, B_POINTER_TYPE, index, &pointer, sizeof(pointer));
}

bool BMessage::HasPointer(const char* name, int32 index) const
{
	return HasData(name, B_POINTER_TYPE, index);
}
