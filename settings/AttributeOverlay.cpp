/*
 * Sorts attribute names into a tree of overlays shaped like the nested message, then writes their
 * values into that message. Add has to file the names before Apply runs: each name becomes a list
 * of steps, where all but the last choose a nested overlay and the last names a value. Apply
 * handles a level's own values first and then descends, changing a copy of each nested message and
 * putting it back. The first failure ends the walk.
 */
#include "AttributeOverlay.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <tuple>
#include <vector>

#include <Node.h>

namespace {

// Indices have at most nine digits; larger ones name no entry.
const long kMaxIndex = 999999999;

struct Step
{
	std::string field;
	int32 index;
};

// Cuts "a:b::2:c" into the nested entries a/0 and b/2 and the entry c/0.
// False when the name points to no entry: an index out of range, negative,
// or followed by anything but ":" or the end. An empty index counts as 0.
bool ParseName(const char* name, std::vector<Step>* steps)
{
	const char* rest = name;
	for (;;) {
		const char* colon = strchr(rest, ':');
		if (colon == NULL) {
			steps->push_back({rest, 0});
			return true;
		}
		std::string field(rest, colon);
		// A single colon ends a field without an index, so "window:frame" gives window/0 and then
		// frame/0.
		if (colon[1] != ':') {
			steps->push_back({field, 0});
			rest = colon + 1;
			continue;
		}
		char* end;
		// strtol sets errno on overflow but does not clear it on success, so an old error would
		// otherwise reject a good index.
		errno = 0;
		// In "tab::1:title" this stops at the colon after the 1, giving tab/1, and the loop goes
		// on with "title".
		long index = strtol(colon + 2, &end, 10);
		if (errno != 0 || index < 0 || index > kMaxIndex || (*end != '\0' && *end != ':'))
			return false;
		steps->push_back({field, int32(index)});
		if (*end == '\0')
			return true;
		rest = end + 1;
	}
}

}  // namespace

bool AttributeOverlay::Entry::operator<(const Entry& other) const
{
	// Indices compare as numbers, so differently padded spellings of one index meet at the same
	// key.
	return std::tie(field, index) < std::tie(other.field, other.index);
}

AttributeOverlay::AttributeOverlay() = default;

AttributeOverlay::~AttributeOverlay() = default;

void AttributeOverlay::Add(const char* attribute, const attr_info& info)
{
	std::vector<Step> steps;
	if (!ParseName(attribute, &steps))
		return;
	AttributeOverlay* level = this;
	for (size_t i = 0; i + 1 < steps.size(); i++)
		level = level->_Nested({steps[i].field, steps[i].index});
	// ParseName pushes at least one step whenever it returns true, so there is a last one.
	const Step& last = steps.back();
	level->fValues[{last.field, last.index}] = Value{attribute, info};
}

AttributeOverlay* AttributeOverlay::_Nested(const Entry& entry)
{
	// Looking up a new entry inserts a null pointer, which is filled here; later names with the
	// same prefix share that overlay.
	std::unique_ptr<AttributeOverlay>& nested = fNested[entry];
	if (!nested)
		nested = std::make_unique<AttributeOverlay>();
	return nested.get();
}

status_t AttributeOverlay::Apply(BMessage* message, const BNode& node) const
{
	for (const auto& [entry, value] : fValues) {
		status_t status = _Replace(message, node, entry, value);
		if (status != B_OK)
			return status;
	}
	for (const auto& [entry, nested] : fNested) {
		status_t status = _ApplyNested(message, node, entry, *nested);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

status_t AttributeOverlay::_Replace(BMessage* message, const BNode& node, const Entry& entry,
                                    const Value& value) const
{
	const char* field = entry.field.c_str();
	// The type is part of the test, so an attribute of another type than the entry's is skipped
	// before its value is read.
	if (!message->HasData(field, value.info.type, entry.index))
		return B_OK;

	// One byte more than needed, so that an empty value still gets a buffer.
	std::unique_ptr<char[]> bytes(new (std::nothrow) char[value.info.size + 1]);
	if (!bytes)
		return B_NO_MEMORY;
	ssize_t read = node.ReadAttr(value.attribute.c_str(), value.info.type, 0, bytes.get(),
	                             size_t(value.info.size));
	if (read < 0)
		return static_cast<status_t>(read);
	// A short read leaves the end of the buffer uninitialised, so it must not reach the message.
	if (read < value.info.size)
		return B_IO_ERROR;
	return message->ReplaceData(field, value.info.type, entry.index, bytes.get(),
	                            ssize_t(value.info.size));
}

status_t AttributeOverlay::_ApplyNested(BMessage* message, const BNode& node, const Entry& entry,
                                        const AttributeOverlay& nested) const
{
	const char* field = entry.field.c_str();
	if (!message->HasMessage(field, entry.index))
		return B_OK;
	// FindMessage fills a separate copy, so changes reach the outer message only through
	// ReplaceMessage. If the nested walk fails, that step is skipped and the outer entry stays as
	// it was.
	BMessage inner;
	status_t status = message->FindMessage(field, entry.index, &inner);
	if (status == B_OK)
		status = nested.Apply(&inner, node);
	if (status == B_OK)
		status = message->ReplaceMessage(field, entry.index, &inner);
	return status;
}
