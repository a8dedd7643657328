/*
 * Keeps a message's data as named, typed fields, each holding one or more byte-string entries, and
 * carries an answer back to the sender. Adding and replacing validate the raw bytes first, then
 * pass them to a private step that checks type and size; finding goes through a shared lookup that
 * checks name, type and index in that order. Small messages are searched field by field, larger
 * ones through an index of positions, which must be rebuilt when a removal shifts the fields. A
 * message can be replied to once, and destroying one whose sender still waits sends B_NO_REPLY.
 */
#include <Message.h>

#include <cstring>
#include <string_view>
#include <utility>

#include <AppDefs.h>
#include <Application.h>
#include <Messenger.h>

#include "MessageField.h"
#include "MessageFlattener.h"
#include "ReplyRoute.h"

namespace {

// The limit is inclusive and counts bytes without the terminator. An empty name passes; NULL does
// not.
bool valid_name(const char* name)
{
	return name != NULL && strlen(name) <= B_FIELD_NAME_LENGTH;
}

// B_ANY_TYPE is a wildcard only on the wanted side, which is why adding data refuses it as a
// stored type.
bool type_matches(type_code wanted, type_code actual)
{
	return wanted == B_ANY_TYPE || wanted == actual;
}

// Up to this many fields a walk is as quick as a lookup, and small messages,
// the looper's daily fare, stay free of an index.
const size_t kMaxUnindexedFields = 16;

}  // namespace

BMessage::BMessage() : BMessage(0) {}

BMessage::BMessage(uint32 command)
    : what(command),
      fTarget(NULL),
      fTargetToken(0),
      fPreferredTarget(true),
      fWasDelivered(false),
      fReplied(false)
{
}

// A copy takes the command and the data but starts with fresh delivery state: no target, not
// delivered, not replied to.
BMessage::BMessage(const BMessage& other)
    : what(other.what),
      fFields(other.fFields),
      fFieldIndex(other.fFieldIndex),
      fTarget(NULL),
      fTargetToken(0),
      fPreferredTarget(true),
      fWasDelivered(false),
      fReplied(false)
{
}

// Assignment leaves this message's target, delivered and replied flags as they were. The index can
// be copied as it is because it holds positions, not pointers into the other message.
BMessage& BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		what = other.what;
		fFields = other.fFields;
		fFieldIndex = other.fFieldIndex;
	}
	return *this;
}

BMessage::~BMessage()
{
	// A sender waiting for an answer must not wait in vain.
	if (IsSourceWaiting())
		(void)SendReply(B_NO_REPLY);
}

status_t BMessage::SendReply(uint32 command)
{
	BMessage reply(command);
	return SendReply(&reply);
}

status_t BMessage::SendReply(BMessage* reply)
{
	if (reply == NULL)
		return B_BAD_VALUE;
	if (fReplied)
		return B_DUPLICATE_REPLY;
	// Set before the delivery is tried, so a reply that fails to arrive still uses up the one
	// chance and a second call gets B_DUPLICATE_REPLY.
	fReplied = true;
	if (fReplyRoute != NULL)
		return fReplyRoute->Deliver(*reply);
	BMessenger application(NULL, be_app);
	return application.SendMessage(reply);
}

bool BMessage::IsSourceWaiting() const
{
	return !fReplied && fReplyRoute != NULL && fReplyRoute->SenderWaits();
}

// The name handed out points into the field itself, so it holds only until the message's fields
// change. Each out parameter may be NULL.
status_t BMessage::GetInfo(type_code typeRequested, int32 index, char** nameFound,
                           type_code* typeFound, int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	if (typeRequested == B_ANY_TYPE) {
		// Every field matches, so the index is the field's position.
		if (size_t(index) >= fFields.size())
			return fFields.empty() ? B_BAD_TYPE : B_BAD_INDEX;
		const Field& field = fFields[size_t(index)];
		if (nameFound != NULL)
			*nameFound = const_cast<char*>(field.name.c_str());
		if (typeFound != NULL)
			*typeFound = field.type;
		if (countFound != NULL)
			*countFound = int32(field.entries.size());
		return B_OK;
	}
	int32 matching = 0;
	for (const Field& field : fFields) {
		if (!type_matches(typeRequested, field.type))
			continue;
		// Counts matches, not fields: with index 1, the first match compares 0 and is skipped, the
		// second compares 1 and is reported.
		if (matching++ != index)
			continue;
		if (nameFound != NULL)
			*nameFound = const_cast<char*>(field.name.c_str());
		if (typeFound != NULL)
			*typeFound = field.type;
		if (countFound != NULL)
			*countFound = int32(field.entries.size());
		return B_OK;
	}
	// Tells a type that is absent from an index that is too high: two matching fields and index 2
	// give B_BAD_INDEX, none gives B_BAD_TYPE.
	return matching == 0 ? B_BAD_TYPE : B_BAD_INDEX;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	if (name == NULL)
		return B_BAD_VALUE;
	const Field* field = _FindField(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (typeFound != NULL)
		*typeFound = field->type;
	if (countFound != NULL)
		*countFound = int32(field->entries.size());
	return B_OK;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const
{
	if (name == NULL)
		return B_BAD_VALUE;
	const Field* field = _FindField(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (typeFound != NULL)
		*typeFound = field->type;
	if (fixedSize != NULL)
		*fixedSize = field->fixedSize;
	return B_OK;
}

int32 BMessage::CountNames(type_code type) const
{
	int32 count = 0;
	for (const Field& field : fFields)
		count += type_matches(type, field.type) ? 1 : 0;
	return count;
}

bool BMessage::IsEmpty() const
{
	return fFields.empty();
}

void BMessage::MakeEmpty()
{
	fFields.clear();
	fFieldIndex.Clear();
}

status_t BMessage::RemoveName(const char* name)
{
	if (name == NULL)
		return B_BAD_VALUE;
	for (auto it = fFields.begin(); it != fFields.end(); ++it) {
		if (it->name == name) {
			fFields.erase(it);
			// Erasing moves every later field down one place, so the stored positions are stale
			// until the index is rebuilt.
			_IndexFields();
			return B_OK;
		}
	}
	return B_NAME_NOT_FOUND;
}

status_t BMessage::RemoveData(const char* name, int32 index)
{
	if (name == NULL)
		return B_BAD_VALUE;
	Field* field = _FindField(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (index < 0 || size_t(index) >= field->entries.size())
		return B_BAD_INDEX;
	// A field with no entries must not remain, since adding to a fixed-size field reads its first
	// entry. Removing the last entry therefore removes the name too.
	if (field->entries.size() == 1)
		return RemoveName(name);
	field->entries.erase(field->entries.begin() + index);
	return B_OK;
}

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
                           bool isFixedSize, int32 count)
{
	if (!valid_name(name) || numBytes < 0 || (data == NULL && numBytes > 0) || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	status_t status = BPrivate::validate_entry(type, data, size_t(numBytes));
	if (status != B_OK)
		return status;
	return _AddEntry(name, type, std::string(static_cast<const char*>(data), size_t(numBytes)),
	                 isFixedSize, count);
}

// The first entry of a name settles the field's type and whether its size is fixed; for later
// entries isFixedSize and count are ignored.
status_t BMessage::_AddEntry(const char* name, type_code type, std::string bytes, bool isFixedSize,
                             int32 count)
{
	if (!valid_name(name) || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	// The limit is on entries summed over the whole message, not per field.
	if (_CountEntries() >= kMaxEntries)
		return B_BAD_VALUE;
	Field* field = _FindField(name);
	if (field == NULL) {
		fFields.push_back(Field{name, type, isFixedSize, {}});
		_IndexNewField();
		field = &fFields.back();
		// The count is only a hint, so it reserves at most 1024 places: 5000 reserves 1024, and
		// the vector grows from there as entries arrive.
		if (count > 1)
			field->entries.reserve(size_t(count < 1024 ? count : 1024));
	} else if (field->type != type) {
		return B_BAD_TYPE;
	} else if (field->fixedSize && field->entries[0].size() != bytes.size()) {
		return B_BAD_VALUE;
	}
	field->entries.push_back(std::move(bytes));
	return B_OK;
}

status_t BMessage::FindData(const char* name, type_code type, const void** data,
                            ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

// Hands out a pointer into the stored entry, not a copy; replacing or removing that entry makes it
// stale.
status_t BMessage::FindData(const char* name, type_code type, int32 index, const void** data,
                            ssize_t* numBytes) const
{
	if (data == NULL)
		return B_BAD_VALUE;
	const std::string* entry;
	status_t status = _FindEntry(name, type, index, &entry);
	if (status != B_OK)
		return status;
	*data = entry->data();
	if (numBytes != NULL)
		*numBytes = ssize_t(entry->size());
	return B_OK;
}

status_t BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
	return ReplaceData(name, type, 0, data, numBytes);
}

status_t BMessage::ReplaceData(const char* name, type_code type, int32 index, const void* data,
                               ssize_t numBytes)
{
	if (numBytes < 0 || (data == NULL && numBytes > 0))
		return B_BAD_VALUE;
	const std::string* found;
	status_t status = _FindEntry(name, type, index, &found);
	// The caller may pass B_ANY_TYPE, so the bytes are validated against the type the field really
	// has.
	if (status == B_OK)
		status = BPrivate::validate_entry(_FindField(name)->type, data, size_t(numBytes));
	if (status != B_OK)
		return status;
	return _ReplaceEntry(name, type, index,
	                     std::string(static_cast<const char*>(data), size_t(numBytes)));
}

status_t BMessage::_ReplaceEntry(const char* name, type_code type, int32 index, std::string bytes)
{
	const std::string* found;
	status_t status = _FindEntry(name, type, index, &found);
	if (status != B_OK)
		return status;
	Field* field = _FindField(name);
	// Holds even for a field with a single entry: a fixed size cannot be changed by replacing.
	if (field->fixedSize && found->size() != bytes.size())
		return B_BAD_VALUE;
	field->entries[size_t(index)] = std::move(bytes);
	return B_OK;
}

bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
	const std::string* entry;
	return _FindEntry(name, type, index, &entry) == B_OK;
}

ssize_t BMessage::FlattenedSize() const
{
	return ssize_t(BMessageFlattener::FlattenedSize(*this));
}

// An empty index means the message is small enough to walk. The pointer returned goes stale when a
// field is added or removed, as the vector may move its elements.
BMessage::Field* BMessage::_FindField(const char* name)
{
	if (fFieldIndex.IsEmpty()) {
		for (Field& field : fFields) {
			if (field.name == name)
				return &field;
		}
		return NULL;
	}
	// The index stores positions only, so it needs the callback to read the name at a candidate
	// position.
	uint32 position =
	    fFieldIndex.Find(name, [this](uint32 at) { return std::string_view(fFields[at].name); });
	return position == BPrivate::FieldIndex::kNone ? NULL : &fFields[position];
}

const BMessage::Field* BMessage::_FindField(const char* name) const
{
	return const_cast<BMessage*>(this)->_FindField(name);
}

status_t BMessage::_FindEntry(const char* name, type_code type, int32 index,
                              const std::string** entry) const
{
	if (name == NULL)
		return B_BAD_VALUE;
	const Field* field = _FindField(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (!type_matches(type, field->type))
		return B_BAD_TYPE;
	if (index < 0 || size_t(index) >= field->entries.size())
		return B_BAD_INDEX;
	*entry = &field->entries[size_t(index)];
	return B_OK;
}

// Must run after the field has been appended. The 17th field finds no index and builds one over
// all 17; the 18th inserts just position 17.
void BMessage::_IndexNewField()
{
	if (fFields.size() <= kMaxUnindexedFields)
		return;
	if (fFieldIndex.IsEmpty())
		_IndexFields();
	else
		_IndexField(fFields.size() - 1);
}

// Also drops the index when a removal brings the message back to 16 fields, so that lookups return
// to walking.
void BMessage::_IndexFields()
{
	fFieldIndex.Clear();
	if (fFields.size() <= kMaxUnindexedFields)
		return;
	fFieldIndex.Reserve(fFields.size());
	for (size_t i = 0; i < fFields.size(); i++)
		_IndexField(i);
}

void BMessage::_IndexField(size_t position)
{
	// Names are unique, so the field is always added.
	(void)fFieldIndex.Insert(fFields[position].name, uint32(position),
	                         [this](uint32 at) { return std::string_view(fFields[at].name); });
}

int32 BMessage::_CountEntries() const
{
	size_t count = 0;
	for (const Field& field : fFields)
		count += field.entries.size();
	return int32(count);
}

// Copies the value out, so unlike FindData the result does not depend on the message staying
// unchanged. On failure the caller's value is left untouched.
status_t BMessage::_FindFixed(const char* name, type_code type, int32 index, void* value,
                              size_t size) const
{
	if (value == NULL)
		return B_BAD_VALUE;
	const std::string* entry;
	status_t status = _FindEntry(name, type, index, &entry);
	if (status != B_OK)
		return status;
	// Sizes are checked when entries are stored; this guards the copy anyway.
	if (entry->size() != size)
		return B_BAD_DATA;
	memcpy(value, entry->data(), size);
	return B_OK;
}
