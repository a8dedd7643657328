// The mirroring of a settings message into file attributes and back.
//
// An entry's attribute is named after its field: "name" for a field of one
// entry, "name::NN" (indices zero-padded to one width) for several; the
// fields of a nested message follow "name:" or "name::N:".

#include <SettingsFile.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <File.h>

namespace {

const type_code kMirroredTypes[] = {
    B_BOOL_TYPE,      B_CHAR_TYPE,   B_INT8_TYPE,    B_INT16_TYPE,  B_INT32_TYPE, B_INT64_TYPE,
    B_UINT8_TYPE,     B_UINT16_TYPE, B_UINT32_TYPE,  B_UINT64_TYPE, B_FLOAT_TYPE, B_DOUBLE_TYPE,
    B_OFF_T_TYPE,     B_SIZE_T_TYPE, B_SSIZE_T_TYPE, B_TIME_TYPE,   B_POINT_TYPE, B_RECT_TYPE,
    B_RGB_COLOR_TYPE, B_STRING_TYPE, B_MIME_TYPE,
};

// Indices have at most nine digits, so that names stay predictable.
const long kMaxIndex = 999999999;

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

}  // namespace

bool SettingsFile::_IsMirrored(type_code type)
{
	return std::find(std::begin(kMirroredTypes), std::end(kMirroredTypes), type) !=
	       std::end(kMirroredTypes);
}

status_t SettingsFile::_StoreAttributes(const BMessage* message, BFile* file, const char* prefix)
{
	int32 fieldCount = message->CountNames(B_ANY_TYPE);
	for (int32 i = 0; i < fieldCount; i++) {
		char* name;
		type_code type;
		int32 count;
		status_t status = message->GetInfo(B_ANY_TYPE, i, &name, &type, &count);
		if (status != B_OK)
			return status;
		// A ":" would make the name ambiguous; that field stays in the data
		// only, and the fields after it are still mirrored.
		if (strchr(name, ':') != NULL || count > kMaxIndex)
			continue;
		status = _StoreField(message, file, prefix, name, type, count);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

status_t SettingsFile::_StoreField(const BMessage* message, BFile* file, const char* prefix,
                                   const char* name, type_code type, int32 count)
{
	if (type != B_MESSAGE_TYPE && !_IsMirrored(type))
		return B_OK;
	for (int32 index = 0; index < count; index++) {
		std::string attribute = std::string(prefix) + name + IndexSuffix(index, count);
		status_t status;
		if (type == B_MESSAGE_TYPE) {
			BMessage nested;
			status = message->FindMessage(name, index, &nested);
			if (status == B_OK)
				status = _StoreAttributes(&nested, file, (attribute + ":").c_str());
		} else {
			const void* data;
			ssize_t size;
			status = message->FindData(name, type, index, &data, &size);
			if (status == B_OK) {
				ssize_t written = file->WriteAttr(attribute.c_str(), type, 0, data, size);
				status = written < 0 ? static_cast<status_t>(written) : B_OK;
			}
		}
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

status_t SettingsFile::_ApplyAttributes(BFile* file)
{
	char name[B_ATTR_NAME_LENGTH];
	status_t status;
	while ((status = file->GetNextAttrName(name)) == B_OK) {
		attr_info info;
		status = file->GetAttrInfo(name, &info);
		if (status != B_OK)
			break;
		if (!_IsMirrored(info.type))
			continue;
		// The walk cuts its copy of the name into the field's parts.
		char rest[B_ATTR_NAME_LENGTH];
		strcpy(rest, name);
		status = _ExtractAttribute(this, file, name, rest, &info);
		if (status != B_OK)
			break;
	}
	// The end of the list; an attribute gone since it was listed ends it too.
	return status == B_ENTRY_NOT_FOUND ? B_OK : status;
}

status_t SettingsFile::_ExtractAttribute(BMessage* message, BFile* file, const char* attribute,
                                         char* rest, attr_info* info)
{
	char* colon = strchr(rest, ':');
	if (colon == NULL)
		return _ReplaceFromAttribute(message, file, attribute, rest, 0, info);

	*colon = '\0';
	if (colon[1] == ':')
		return _ExtractIndexed(message, file, attribute, rest, colon + 2, info);
	return _ExtractNested(message, file, attribute, rest, 0, colon + 1, info);
}

status_t SettingsFile::_ExtractIndexed(BMessage* message, BFile* file, const char* attribute,
                                       const char* field, char* text, attr_info* info)
{
	char* end;
	errno = 0;
	long index = strtol(text, &end, 10);
	// Out of range or negative indices match no entry.
	if (errno != 0 || index > kMaxIndex || index < 0)
		return B_OK;

	if (*end == '\0')
		return _ReplaceFromAttribute(message, file, attribute, field, index, info);
	if (*end != ':')
		return B_OK;
	return _ExtractNested(message, file, attribute, field, index, end + 1, info);
}

status_t SettingsFile::_ExtractNested(BMessage* message, BFile* file, const char* attribute,
                                      const char* field, int32 index, char* rest, attr_info* info)
{
	if (!message->HasMessage(field, index))
		return B_OK;
	BMessage nested;
	status_t status = message->FindMessage(field, index, &nested);
	if (status == B_OK)
		status = _ExtractAttribute(&nested, file, attribute, rest, info);
	if (status == B_OK)
		status = message->ReplaceMessage(field, index, &nested);
	return status;
}

status_t SettingsFile::_ReplaceFromAttribute(BMessage* message, BFile* file, const char* attribute,
                                             const char* field, int32 index, const attr_info* info)
{
	if (!message->HasData(field, info->type, index))
		return B_OK;

	// One byte more than needed, so that an empty value still gets a buffer.
	std::unique_ptr<char[]> bytes(new (std::nothrow) char[info->size + 1]);
	if (!bytes)
		return B_NO_MEMORY;
	ssize_t read = file->ReadAttr(attribute, info->type, 0, bytes.get(), info->size);
	if (read < 0)
		return static_cast<status_t>(read);
	if (read < info->size)
		return B_IO_ERROR;
	return message->ReplaceData(field, info->type, index, bytes.get(), info->size);
}
