/*
 * Checks which extended attributes a saved settings file carries and how they act on the next
 * load. Each test fills a SettingsFile and saves it, then compares the attributes with the fields,
 * or plants others by hand and loads the file into another SettingsFile. An attribute name is a
 * path: ':' steps into a nested message and '::' comes before the index of a repeated entry, so
 * tab::1:title is the title in the second tab. Saving comes before any direct attribute access,
 * because the home is fresh and the file does not exist until then.
 */
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "SettingsFixture.h"

namespace {

class SettingsAttribute : public SettingsFixture
{
protected:
	// The names "base::i" for count entries, padded by hand to width digits.
	static std::set<std::string> Indexed(const char* base, int count, int width)
	{
		std::set<std::string> names;
		for (int i = 0; i < count; i++) {
			// snprintf cuts a name that does not fit without failing the test, so base has to stay
			// well below 64 characters.
			char name[64];
			// The * takes the width from the arguments: base n, width 2 and i = 3 give n::03.
			snprintf(name, sizeof(name), "%s::%0*d", base, width, i);
			names.insert(name);
		}
		return names;
	}
};

struct CountCase
{
	int count;
	int width;  // 0: one entry, named without an index
};

// The pairs sit on both sides of each change in width. The last index is count - 1, so 10 entries
// end at 9 and need one digit, while 11 end at 10 and need two; likewise 100 end at 99 and 101 at
// 100.
const CountCase kCountCases[] = {{1, 0}, {2, 1}, {10, 1}, {11, 2}, {100, 2}, {101, 3}};

TEST_F(SettingsAttribute, IndicesArePaddedToTheWidthOfTheLastIndex)
{
	for (const CountCase& c : kCountCases) {
		// The message is new in each pass but the file is the same one, so a save must also drop
		// the names of the pass before: after the change from 10 to 11 entries, a leftover n::0
		// beside n::00 would fail the comparison.
		SettingsFile settings("prefs", "app");
		for (int i = 0; i < c.count; i++)
			ASSERT_EQ(settings.AddInt32("n", i), B_OK);
		ASSERT_EQ(settings.Save(), B_OK);
		std::set<std::string> expected =
		    c.width == 0 ? std::set<std::string>{"n"} : Indexed("n", c.count, c.width);
		EXPECT_EQ(AttributeNames(), expected) << c.count << " entries";
	}
}

TEST_F(SettingsAttribute, NestedMessagesAreMirroredUnderTheirPrefix)
{
	SettingsFile settings("prefs", "app");
	BMessage window;
	ASSERT_EQ(window.AddRect("frame", BRect(1, 2, 3, 4)), B_OK);
	BMessage inner;
	ASSERT_EQ(inner.AddBool("deep", true), B_OK);
	ASSERT_EQ(window.AddMessage("inner", &inner), B_OK);
	ASSERT_EQ(settings.AddMessage("window", &window), B_OK);
	for (const char* title : {"one", "two", "three"}) {
		BMessage tab;
		ASSERT_EQ(tab.AddString("title", title), B_OK);
		ASSERT_EQ(settings.AddMessage("tab", &tab), B_OK);
	}
	ASSERT_EQ(settings.Save(), B_OK);

	// window and inner occur once and get no index; tab occurs three times, so its index stands
	// between its name and the field's.
	std::set<std::string> expected = {"window:frame", "window:inner:deep", "tab::0:title",
	                                  "tab::1:title", "tab::2:title"};
	EXPECT_EQ(AttributeNames(), expected);
}

// raw and pointer are passed over for their type, has:colon for its name, since a colon separates
// the parts of a path. The field after them shows that the rest is still mirrored, and Save
// returns B_OK: passing over is not reported as B_ATTRIBUTES_INCOMPLETE.
TEST_F(SettingsAttribute, OnlyPlainTypesGetAttributesAndNamesWithColonsArePassedOver)
{
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("first", 1), B_OK);
	ASSERT_EQ(settings.AddData("raw", B_RAW_TYPE, "xyz", 3), B_OK);
	ASSERT_EQ(settings.AddPointer("pointer", &settings), B_OK);
	ASSERT_EQ(settings.AddString("has:colon", "x"), B_OK);
	ASSERT_EQ(settings.AddString("after", "y"), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);
	EXPECT_EQ(AttributeNames(), (std::set<std::string>{"first", "after"}));

	// The passed-over fields are still in the data.
	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	const char* text;
	EXPECT_EQ(loaded.FindString("has:colon", &text), B_OK);
	EXPECT_TRUE(loaded.HasData("raw", B_RAW_TYPE));
}

struct TypedValue
{
	const char* name;
	type_code type;
	// A std::string also carries the length, so values with NULs inside stay whole when built with
	// an explicit size. For strings the final NUL counts as data: "text" takes 5 bytes.
	std::string bytes;
};

// One entry of every mirrored type, with bytes that show a swapped or cut value.
const TypedValue kMirrored[] = {
    {"bool", B_BOOL_TYPE, std::string("\1", 1)},
    {"char", B_CHAR_TYPE, "c"},
    {"int8", B_INT8_TYPE, "\x81"},
    {"int16", B_INT16_TYPE, "\x01\x82"},
    {"int32", B_INT32_TYPE, "\x01\x02\x03\x84"},
    {"int64", B_INT64_TYPE, "\x01\x02\x03\x04\x05\x06\x07\x88"},
    {"uint8", B_UINT8_TYPE, "\xfe"},
    {"uint16", B_UINT16_TYPE, "\xfe\x01"},
    {"uint32", B_UINT32_TYPE, "\xfe\x01\x02\x03"},
    {"uint64", B_UINT64_TYPE, "\xfe\x01\x02\x03\x04\x05\x06\x07"},
    {"float", B_FLOAT_TYPE, std::string("\0\0\xc0\x3f", 4)},
    {"double", B_DOUBLE_TYPE, std::string("\0\0\0\0\0\0\xf8\x3f", 8)},
    {"off_t", B_OFF_T_TYPE, "\x11\x12\x13\x14\x15\x16\x17\x18"},
    {"size_t", B_SIZE_T_TYPE, "\x21\x22\x23\x24\x25\x26\x27\x28"},
    {"ssize_t", B_SSIZE_T_TYPE, "\x31\x32\x33\x34\x35\x36\x37\x38"},
    {"time", B_TIME_TYPE, "\x41\x42\x43\x44\x45\x46\x47\x48"},
    {"point", B_POINT_TYPE, std::string("\0\0\x80\x3f\0\0\0\x40", 8)},
    {"rect", B_RECT_TYPE, std::string("\0\0\x80\x3f\0\0\0\x40\0\0\x40\x40\0\0\x80\x40", 16)},
    {"color", B_RGB_COLOR_TYPE, "\x10\x20\x30\xff"},
    {"string", B_STRING_TYPE, std::string("text\0", 5)},
    {"mime", B_MIME_TYPE, std::string("text/plain\0", 11)},
};

TEST_F(SettingsAttribute, EveryMirroredTypeRoundTripsThroughDataAndAttribute)
{
	SettingsFile settings("prefs", "app");
	for (const TypedValue& v : kMirrored)
		ASSERT_EQ(settings.AddData(v.name, v.type, v.bytes.data(), v.bytes.size()), B_OK) << v.name;
	ASSERT_EQ(settings.Save(), B_OK);

	// Opened only after the save, when there is a file to open.
	BNode node(File().c_str());
	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	for (const TypedValue& v : kMirrored) {
		attr_info info;
		ASSERT_EQ(node.GetAttrInfo(v.name, &info), B_OK) << v.name;
		EXPECT_EQ(info.type, v.type) << v.name;
		// Sized by what the file reports, not by v.bytes, so an attribute that is too short or too
		// long fails the comparison below.
		std::string stored(info.size, '\0');
		EXPECT_EQ(node.ReadAttr(v.name, v.type, 0, stored.data(), stored.size()), info.size);
		EXPECT_EQ(stored, v.bytes) << v.name;

		const void* data;
		ssize_t size;
		ASSERT_EQ(loaded.FindData(v.name, v.type, &data, &size), B_OK) << v.name;
		// Built from pointer and size, so the comparison does not stop at a NUL.
		EXPECT_EQ(std::string(static_cast<const char*>(data), size), v.bytes) << v.name;
	}
}

TEST_F(SettingsAttribute, EditedAttributesOverrideTheDataOnLoad)
{
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("count", 1), B_OK);
	// Twelve entries make the index two digits wide, which is why the fourth one is edited below
	// as recent::03.
	for (int i = 0; i < 12; i++)
		ASSERT_EQ(settings.AddString("recent", "old"), B_OK);
	BMessage window;
	ASSERT_EQ(window.AddRect("frame", BRect(0, 0, 10, 10)), B_OK);
	ASSERT_EQ(settings.AddMessage("window", &window), B_OK);
	for (int i = 0; i < 3; i++) {
		BMessage tab;
		ASSERT_EQ(tab.AddString("title", "old"), B_OK);
		ASSERT_EQ(settings.AddMessage("tab", &tab), B_OK);
	}
	ASSERT_EQ(settings.Save(), B_OK);

	// The edits cover a single field, an indexed one, one in a nested message and one in an
	// indexed message. The string sizes of 4 include the NUL.
	int32 count = 42;
	WriteAttribute("count", B_INT32_TYPE, &count, sizeof(count));
	WriteAttribute("recent::03", B_STRING_TYPE, "new", 4);
	BRect frame(5, 6, 7, 8);
	WriteAttribute("window:frame", B_RECT_TYPE, &frame, sizeof(frame));
	WriteAttribute("tab::1:title", B_STRING_TYPE, "tab", 4);

	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	EXPECT_EQ(loaded.FindInt32("count", &count), B_OK);
	EXPECT_EQ(count, 42);
	std::string text;
	EXPECT_EQ(loaded.FindString("recent", 3, &text), B_OK);
	EXPECT_EQ(text, "new");
	// The neighbours of the edited entries must keep the saved value, here and for the third tab
	// below.
	EXPECT_EQ(loaded.FindString("recent", 4, &text), B_OK);
	EXPECT_EQ(text, "old");
	BMessage nested;
	ASSERT_EQ(loaded.FindMessage("window", &nested), B_OK);
	EXPECT_EQ(nested.FindRect("frame", &frame), B_OK);
	EXPECT_EQ(frame, BRect(5, 6, 7, 8));
	ASSERT_EQ(loaded.FindMessage("tab", 1, &nested), B_OK);
	EXPECT_EQ(nested.FindString("title", &text), B_OK);
	EXPECT_EQ(text, "tab");
	ASSERT_EQ(loaded.FindMessage("tab", 2, &nested), B_OK);
	EXPECT_EQ(nested.FindString("title", &text), B_OK);
	EXPECT_EQ(text, "old");
}

TEST_F(SettingsAttribute, AnEmptyIndexMeansTheFirstEntry)
{
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("n", 1), B_OK);
	ASSERT_EQ(settings.AddInt32("n", 2), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);
	int32 value = 7;
	// The save already wrote n::0 with the value 1, and that attribute is still there; the edit
	// under the empty index has to win over it.
	WriteAttribute("n::", B_INT32_TYPE, &value, sizeof(value));

	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	EXPECT_EQ(loaded.FindInt32("n", 0, &value), B_OK);
	EXPECT_EQ(value, 7);
}

TEST_F(SettingsAttribute, ValuesThatDoNotFitTheirTypeAreRefused)
{
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("count", 1), B_OK);
	ASSERT_EQ(settings.AddString("name", "old"), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);

	// Three bytes cannot be an int32, and a string must end with a NUL.
	WriteAttribute("count", B_INT32_TYPE, "abc", 3);
	SettingsFile loaded("prefs", "app");
	EXPECT_EQ(loaded.Load(), B_BAD_VALUE);
	// Saving again puts a good count attribute back, so the next Load can fail only because of
	// name.
	ASSERT_EQ(settings.Save(), B_OK);
	// Size 3 leaves out the NUL; with 4 the same string would be accepted, as in the test of
	// edited attributes.
	WriteAttribute("name", B_STRING_TYPE, "new", 3);
	EXPECT_EQ(loaded.Load(), B_BAD_VALUE);
	std::string text;
	// A refused attribute makes Load fail but does not empty the message: the value from the data
	// is still there.
	EXPECT_EQ(loaded.FindString("name", &text), B_OK);
	EXPECT_EQ(text, "old");
}

// An attribute to plant on the saved file. Name and type both have to match a mirrored field, so
// some cases keep a real name with another type (count as B_INT64_TYPE), and others a fitting type
// with a path that leads nowhere (tab::9:title when there is one tab). raw matches in both, but
// its type is not mirrored.
struct StrayCase
{
	const char* name;
	type_code type;
};

// Attributes that name no entry of the data: each is ignored.
const StrayCase kStrayCases[] = {
    {"missing", B_INT32_TYPE},
    {"count", B_INT64_TYPE},
    {"recent::99", B_STRING_TYPE},
    {"recent::1x", B_STRING_TYPE},
    {"recent::-1", B_STRING_TYPE},
    {"recent::1000000000", B_STRING_TYPE},
    {"recent::99999999999999999999", B_STRING_TYPE},
    {"recent::1:x", B_STRING_TYPE},
    {"count:x", B_INT32_TYPE},
    {"nope:x", B_INT32_TYPE},
    {"tab::9:title", B_STRING_TYPE},
    {"tab::0:missing", B_STRING_TYPE},
    {"raw", B_RAW_TYPE},
    {"count", B_RAW_TYPE},
    {"count", B_POINTER_TYPE},
};

TEST_F(SettingsAttribute, AttributesThatMatchNothingAreIgnored)
{
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("count", 1), B_OK);
	ASSERT_EQ(settings.AddString("recent", "a"), B_OK);
	ASSERT_EQ(settings.AddString("recent", "b"), B_OK);
	ASSERT_EQ(settings.AddData("raw", B_RAW_TYPE, "r", 1), B_OK);
	BMessage tab;
	ASSERT_EQ(tab.AddString("title", "t"), B_OK);
	ASSERT_EQ(settings.AddMessage("tab", &tab), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);

	// The values would fit their types, so only the names keep them out.
	for (const StrayCase& c : kStrayCases) {
		const char value[8] = {'z', 'z', 'z', 0, 0, 0, 0, 0};
		// As a string the value is "zzz" with its NUL, 4 bytes; an int64 takes all 8, and the
		// other types take 4.
		size_t size = c.type == B_STRING_TYPE ? 4 : c.type == B_INT64_TYPE ? 8 : 4;
		WriteAttribute(c.name, c.type, value, size);

		SettingsFile loaded("prefs", "app");
		EXPECT_EQ(loaded.Load(), B_OK) << c.name;
		int32 count;
		EXPECT_EQ(loaded.FindInt32("count", &count), B_OK);
		EXPECT_EQ(count, 1) << c.name;
		std::string text;
		// Entry 1 is the one that a lax reading of recent::1x or recent::1:x would overwrite with
		// "zzz".
		EXPECT_EQ(loaded.FindString("recent", 1, &text), B_OK);
		EXPECT_EQ(text, "b") << c.name;
		EXPECT_FALSE(loaded.HasData("missing", B_ANY_TYPE)) << c.name;
		BMessage nested;
		ASSERT_EQ(loaded.FindMessage("tab", &nested), B_OK);
		// Only title may be in the tab; a second name would mean that tab::0:missing had added a
		// field.
		EXPECT_EQ(nested.CountNames(B_ANY_TYPE), 1) << c.name;

		// Restore the file's own attributes for the next case.
		ASSERT_EQ(settings.Save(), B_OK);
	}
}

}  // namespace
