#include "AttributeMirror.h"

#include <cerrno>
#include <cstring>

#include <Node.h>

#include "MirroredTypes.h"

namespace {

// Indices have at most nine digits, so that names stay predictable.
const int32 kMaxIndex = 999999999;

// The longest name BNode takes for an attribute.
const size_t kMaxAttributeName = B_ATTR_NAME_LENGTH - 6;

// Linux hands out a file's attribute names in one list of at most 64 KiB
// (XATTR_LIST_MAX), each name with the storage kit's "user." before it and a
// NUL after it; a file whose names take more cannot list any of them. Some
// room stays free for names the system keeps beside ours (security labels,
// access lists).
const size_t kNameListBudget = 60 * 1024;
const size_t kNameOverhead = 6;

// The text after "name" for entry index of a field of count entries: empty
// for a single entry, else "::" and the index padded to the last index's width.
std::string IndexSuffix(int32 index, int32 count)
{
	if (count == 1)
		return std::string();
	std::string digits = std::to_string(index);
	size_t width = std::to_string(count - 1).size();
	return "::" + std::string(width - digits.size(), '0') + digits;
}

// Failures that say the file system has no room for this one attribute: a
// full attribute block (ext4 keeps about 4 KB for a file), a value larger
// than it takes, a quota, or no user attributes at all.
bool DoesNotFit(status_t status)
{
	return status == B_DEVICE_FULL || status == B_BAD_VALUE || status == B_UNSUPPORTED ||
	       status == status_from_errno(EDQUOT);
}

}  // namespace

AttributeMirror::AttributeMirror(BNode* node) : fNode(node), fListBytes(0), fLeftOut(0) {}

status_t AttributeMirror::Store(const BMessage& message)
{
	return _StoreMessage(message, std::string());
}

status_t AttributeMirror::_StoreMessage(const BMessage& message, const std::string& prefix)
{
	int32 fieldCount = message.CountNames(B_ANY_TYPE);
	for (int32 i = 0; i < fieldCount; i++) {
		char* name;
		type_code type;
		int32 count;
		status_t status = message.GetInfo(B_ANY_TYPE, i, &name, &type, &count);
		if (status != B_OK)
			return status;
		// ":" separates the parts of a name, and an empty part names nothing.
		if (name[0] == '\0' || strchr(name, ':') != NULL || count > kMaxIndex)
			continue;
		if (type != B_MESSAGE_TYPE && !is_mirrored_type(type))
			continue;
		status = _StoreField(message, prefix, name, type, count);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

status_t AttributeMirror::_StoreField(const BMessage& message, const std::string& prefix,
                                      const char* name, type_code type, int32 count)
{
	for (int32 index = 0; index < count; index++) {
		std::string attribute = prefix + name + IndexSuffix(index, count);
		// A nested field's name needs at least ":" and one character more.
		size_t shortest = attribute.size() + (type == B_MESSAGE_TYPE ? 2 : 0);
		if (shortest > kMaxAttributeName)
			continue;
		status_t status;
		if (type == B_MESSAGE_TYPE) {
			BMessage nested;
			status = message.FindMessage(name, index, &nested);
			if (status == B_OK)
				status = _StoreMessage(nested, attribute + ":");
		} else {
			const void* data;
			ssize_t size;
			status = message.FindData(name, type, index, &data, &size);
			if (status == B_OK)
				status = _StoreEntry(attribute, type, data, size);
		}
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

status_t AttributeMirror::_StoreEntry(const std::string& attribute, type_code type,
                                      const void* data, ssize_t size)
{
	size_t listed = attribute.size() + kNameOverhead;
	if (fListBytes + listed > kNameListBudget) {
		fLeftOut++;
		return B_OK;
	}
	ssize_t written = fNode->WriteAttr(attribute.c_str(), type, 0, data, size_t(size));
	if (written >= 0) {
		fListBytes += listed;
		return B_OK;
	}
	status_t status = static_cast<status_t>(written);
	if (!DoesNotFit(status))
		return status;
	fLeftOut++;
	return B_OK;
}
