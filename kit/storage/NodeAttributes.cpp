// The attribute calls of BNode, over Linux user extended attributes.
//
// On disk an attribute "name" is the extended attribute "user.name"; its
// value is the type code as four bytes, most significant first, followed by
// the attribute's bytes. A value shorter than four bytes, set by some other
// program, reads as B_RAW_TYPE with all its bytes.

#include <Node.h>

#include <linux/limits.h>
#include <sys/xattr.h>

#include <TypeConstants.h>

#include <cerrno>
#include <cstring>

namespace {

const char kNamespace[] = "user.";
const size_t kNamespaceLength = sizeof(kNamespace) - 1;
const size_t kTypeSize = 4;
const size_t kMaxValueSize = XATTR_SIZE_MAX - kTypeSize;
// A value that keeps growing between two reads is given up on, not chased.
const int kReadAttempts = 8;

status_t MakeName(const char* name, std::string* out)
{
	if (name == NULL || name[0] == '\0')
		return B_BAD_VALUE;
	if (strlen(name) > B_ATTR_NAME_LENGTH - 1 - kNamespaceLength)
		return B_NAME_TOO_LONG;
	out->assign(kNamespace).append(name);
	return B_OK;
}

// Calls read(NULL, 0) for the size, then read(buffer, size), and tries again
// when the size changed in between.
template <typename Reader>
status_t ReadSized(Reader read, std::string* out)
{
	for (int attempt = 0; attempt < kReadAttempts; attempt++) {
		ssize_t size = read(NULL, 0);
		if (size < 0)
			return status_from_errno(errno);
		out->resize(size);
		ssize_t got = read(out->data(), out->size());
		if (got >= 0) {
			out->resize(got);
			return B_OK;
		}
		if (errno != ERANGE)
			return status_from_errno(errno);
	}
	return B_IO_ERROR;
}

void EncodeType(type_code type, std::string* out)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out->push_back(static_cast<char>((type >> shift) & 0xff));
}

type_code DecodeType(const std::string& raw)
{
	type_code type = 0;
	for (size_t i = 0; i < kTypeSize; i++)
		type = (type << 8) | static_cast<uint8>(raw[i]);
	return type;
}

}  // namespace

status_t BNode::_ReadValue(const char* name, type_code* type, std::string* value) const
{
	if (fStatus != B_OK)
		return fStatus;
	std::string fullName;
	status_t status = MakeName(name, &fullName);
	if (status != B_OK)
		return status;

	std::string raw;
	status = ReadSized(
	    [&](void* buffer, size_t size) {
		    return fgetxattr(fDescriptor, fullName.c_str(), buffer, size);
	    },
	    &raw);
	if (status != B_OK)
		return status;

	if (raw.size() < kTypeSize) {
		*type = B_RAW_TYPE;
		*value = std::move(raw);
	} else {
		*type = DecodeType(raw);
		value->assign(raw, kTypeSize);
	}
	return B_OK;
}

ssize_t BNode::WriteAttr(const char* name, type_code type, off_t offset, const void* buffer,
                         size_t length)
{
	if (fStatus != B_OK)
		return fStatus;
	if (offset < 0 || (buffer == NULL && length > 0))
		return B_BAD_VALUE;
	if (length > kMaxValueSize || static_cast<uint64>(offset) > kMaxValueSize - length)
		return B_BAD_VALUE;
	std::string fullName;
	status_t status = MakeName(name, &fullName);
	if (status != B_OK)
		return status;

	// Writing inside the value keeps the bytes around the written range.
	std::string value;
	if (offset > 0) {
		type_code oldType;
		status = _ReadValue(name, &oldType, &value);
		if (status != B_OK && status != B_ENTRY_NOT_FOUND)
			return status;
		if (value.size() < static_cast<size_t>(offset) + length)
			value.resize(static_cast<size_t>(offset) + length, '\0');
	} else {
		value.resize(length);
	}
	if (length > 0)
		memcpy(value.data() + offset, buffer, length);

	std::string raw;
	EncodeType(type, &raw);
	raw += value;
	if (fsetxattr(fDescriptor, fullName.c_str(), raw.data(), raw.size(), 0) < 0)
		return status_from_errno(errno);
	return static_cast<ssize_t>(length);
}

ssize_t BNode::ReadAttr(const char* name, type_code, off_t offset, void* buffer,
                        size_t length) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (offset < 0 || (buffer == NULL && length > 0))
		return B_BAD_VALUE;
	type_code storedType;
	std::string value;
	status_t status = _ReadValue(name, &storedType, &value);
	if (status != B_OK)
		return status;
	if (static_cast<uint64>(offset) >= value.size())
		return 0;
	size_t count = std::min(length, value.size() - static_cast<size_t>(offset));
	if (count > 0)
		memcpy(buffer, value.data() + offset, count);
	return static_cast<ssize_t>(count);
}

status_t BNode::RemoveAttr(const char* name)
{
	if (fStatus != B_OK)
		return fStatus;
	std::string fullName;
	status_t status = MakeName(name, &fullName);
	if (status != B_OK)
		return status;
	if (fremovexattr(fDescriptor, fullName.c_str()) < 0)
		return status_from_errno(errno);
	return B_OK;
}

status_t BNode::GetAttrInfo(const char* name, attr_info* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	type_code type;
	std::string value;
	status_t status = _ReadValue(name, &type, &value);
	if (status != B_OK)
		return status;
	info->type = type;
	info->size = static_cast<off_t>(value.size());
	return B_OK;
}

status_t BNode::RewindAttrs()
{
	if (fStatus != B_OK)
		return fStatus;
	std::string list;
	status_t status = ReadSized(
	    [&](void* buffer, size_t size) {
		    return flistxattr(fDescriptor, static_cast<char*>(buffer), size);
	    },
	    &list);
	if (status != B_OK)
		return status;

	// The list holds NUL-terminated names of every namespace; only the
	// "user." ones are attributes of ours.
	fAttrNames.clear();
	for (size_t start = 0; start < list.size();) {
		size_t end = list.find('\0', start);
		if (end == std::string::npos)
			end = list.size();
		std::string entry = list.substr(start, end - start);
		start = end + 1;
		if (entry.size() > kNamespaceLength && entry.compare(0, kNamespaceLength, kNamespace) == 0)
			fAttrNames.push_back(entry.substr(kNamespaceLength));
	}
	fNextAttr = 0;
	fAttrsListed = true;
	return B_OK;
}

status_t BNode::GetNextAttrName(char* buffer)
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (!fAttrsListed) {
		status_t status = RewindAttrs();
		if (status != B_OK)
			return status;
	}
	if (fNextAttr >= fAttrNames.size())
		return B_ENTRY_NOT_FOUND;

	const std::string& name = fAttrNames[fNextAttr++];
	size_t length = std::min(name.size(), static_cast<size_t>(B_ATTR_NAME_LENGTH - 1));
	memcpy(buffer, name.data(), length);
	buffer[length] = '\0';
	return B_OK;
}
