#ifndef ATTRIBUTE_OVERLAY_H
#define ATTRIBUTE_OVERLAY_H

// The attributes of a settings file, sorted by the entry each one names, to
// be laid over the message that the file's data holds.
//
// Add parses an attribute's name ("count", "recent::03", "window:frame",
// "tab::1:title") into the entry it points to; Apply then walks the message
// once, so that each nested message is taken out and put back once however
// many attributes reach into it. An attribute replaces only an entry that
// the message already holds, of the attribute's type; one that names nothing
// is ignored. When two name the same entry ("recent::5" and "recent::05"),
// the one listed last wins.
//
// The overlay keeps names, types and sizes, not values: Apply reads each
// value from the node when it replaces an entry. Used by one thread.

#include <map>
#include <memory>
#include <string>

#include <Message.h>
#include <fs_attr.h>

class BNode;

class AttributeOverlay
{
public:
	AttributeOverlay();
	~AttributeOverlay();

	// Files one attribute; a name that cannot point to an entry is dropped.
	void Add(const char* attribute, const attr_info& info);

	// Replaces the entries that the attributes name. A value that does not
	// fit its type gives B_BAD_VALUE, one that shrank since it was listed
	// B_IO_ERROR; the message keeps what was applied before the failure.
	[[nodiscard]] status_t Apply(BMessage* message, const BNode& node) const;

private:
	struct Entry
	{
		std::string field;
		int32 index;
		bool operator<(const Entry& other) const;
	};
	struct Value
	{
		std::string attribute;
		attr_info info;
	};

	AttributeOverlay* _Nested(const Entry& entry);
	status_t _Replace(BMessage* message, const BNode& node, const Entry& entry,
	                  const Value& value) const;
	status_t _ApplyNested(BMessage* message, const BNode& node, const Entry& entry,
	                      const AttributeOverlay& nested) const;

	std::map<Entry, Value> fValues;
	std::map<Entry, std::unique_ptr<AttributeOverlay>> fNested;
};

#endif  // ATTRIBUTE_OVERLAY_H
