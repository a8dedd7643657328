/*
 * Exercises BMessage as a container of named fields, each holding a list of entries of one type,
 * through adding, finding, replacing, removing, listing, copying, nesting and flattening. Numbers,
 * points and rects share one template, CheckTyped, which gets the member functions of a type as
 * pointers and runs the same steps on them. Strings, raw data, nested messages and pointers have
 * tests of their own, because they follow extra rules on size, terminator or NULL. Each test
 * builds its own messages, so no test depends on another. A failed ASSERT leaves the function at
 * once, which guards the reads that rely on that step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <Message.h>

namespace {

// One typed accessor family of BMessage, so every type runs the same checks.
template <typename T>
struct Accessors
{
	const char* label;
	type_code type;
	// T is passed by value and must match exactly, so accessors that take a pointer to their
	// value, such as AddMessage, do not fit this table.
	status_t (BMessage::*add)(const char*, T);
	// The exact signature makes the compiler pick the overload with an index; FindInt32, for one,
	// can also be called without it.
	status_t (BMessage::*find)(const char*, int32, T*) const;
	status_t (BMessage::*replace)(const char*, int32, T);
	bool (BMessage::*has)(const char*, int32) const;
};

// Floating point values are compared exactly too: storing and flattening must give back the same
// number, not a close one.
template <typename T>
void ExpectEqualValues(const T& expected, const T& actual)
{
	EXPECT_EQ(expected, actual);
}

// Comparing side by side makes a failure name the side that differs.
template <>
void ExpectEqualValues(const BRect& expected, const BRect& actual)
{
	EXPECT_EQ(expected.left, actual.left);
	EXPECT_EQ(expected.top, actual.top);
	EXPECT_EQ(expected.right, actual.right);
	EXPECT_EQ(expected.bottom, actual.bottom);
}

template <>
void ExpectEqualValues(const BPoint& expected, const BPoint& actual)
{
	EXPECT_EQ(expected.x, actual.x);
	EXPECT_EQ(expected.y, actual.y);
}

// Adds two entries, replaces the second, reads both back before and after a
// flatten round trip, and checks the errors of a wrong index and type.
template <typename T>
void CheckTyped(const Accessors<T>& a, T first, T second, T third)
{
	// All types run through the same lines below, so the label is what tells which one failed.
	SCOPED_TRACE(a.label);
	BMessage message('test');
	ASSERT_EQ(B_OK, (message.*a.add)("field", first));
	ASSERT_EQ(B_OK, (message.*a.add)("field", second));
	// The entries are now first and third. For int8 that is -128 and 127, and the 1 that was
	// second must not show up again.
	ASSERT_EQ(B_OK, (message.*a.replace)("field", 1, third));
	EXPECT_TRUE((message.*a.has)("field", 1));
	EXPECT_FALSE((message.*a.has)("field", 2));

	// The string serves only as a writable byte buffer. Its size has to be taken after the last
	// change to the message, or it would no longer match what Flatten writes.
	std::string flat(size_t(message.FlattenedSize()), '\0');
	ASSERT_EQ(B_OK, message.Flatten(flat.data(), ssize_t(flat.size())));
	BMessage copy;
	ASSERT_EQ(B_OK, copy.Unflatten(flat.data(), ssize_t(flat.size())));
	// Running the same checks on both shows that Unflatten restores values, order, type and count,
	// and that Flatten leaves its source as it was.
	for (const BMessage* m : {&message, &copy}) {
		T value{};
		ASSERT_EQ(B_OK, (m->*a.find)("field", 0, &value));
		ExpectEqualValues(first, value);
		ASSERT_EQ(B_OK, (m->*a.find)("field", 1, &value));
		ExpectEqualValues(third, value);
		// With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
		EXPECT_EQ(B_BAD_INDEX, (m->*a.find)("field", 2, &value));
		EXPECT_EQ(B_BAD_INDEX, (m->*a.find)("field", -1, &value));
		EXPECT_EQ(B_NAME_NOT_FOUND, (m->*a.find)("missing", 0, &value));
		type_code type;
		int32 count;
		ASSERT_EQ(B_OK, m->GetInfo("field", &type, &count));
		EXPECT_EQ(a.type, type);
		EXPECT_EQ(2, count);
	}
	// Replacing never appends: index 2 equals the entry count and is still refused.
	EXPECT_EQ(B_BAD_INDEX, (message.*a.replace)("field", 2, first));
	EXPECT_EQ(B_NAME_NOT_FOUND, (message.*a.replace)("missing", 0, first));

	// A field of another type under the same name is refused both ways.
	BMessage other;
	// The first entry fixes the type of a field, so this single raw byte makes "field" unusable
	// for T.
	ASSERT_EQ(B_OK, other.AddData("field", B_RAW_TYPE, "x", 1));
	T value{};
	EXPECT_EQ(B_BAD_TYPE, (other.*a.find)("field", 0, &value));
	EXPECT_EQ(B_BAD_TYPE, (other.*a.replace)("field", 0, first));
	EXPECT_EQ(B_BAD_TYPE, (other.*a.add)("field", first));
	EXPECT_FALSE((other.*a.has)("field", 0));
}

}  // namespace

// The first and third values are the ones read back, so the integer types put the ends of their
// range there: a lost byte or a wrong sign would change them. T is spelled out because a plain
// literal such as -128 would be deduced as int.
TEST(MessageTest, EveryTypedFieldRoundTrips)
{
	CheckTyped<bool>({"bool", B_BOOL_TYPE, &BMessage::AddBool, &BMessage::FindBool,
	                  &BMessage::ReplaceBool, &BMessage::HasBool},
	                 true, false, true);
	CheckTyped<int8>({"int8", B_INT8_TYPE, &BMessage::AddInt8, &BMessage::FindInt8,
	                  &BMessage::ReplaceInt8, &BMessage::HasInt8},
	                 -128, 1, 127);
	CheckTyped<int16>({"int16", B_INT16_TYPE, &BMessage::AddInt16, &BMessage::FindInt16,
	                   &BMessage::ReplaceInt16, &BMessage::HasInt16},
	                  -32768, 2, 32767);
	CheckTyped<int32>({"int32", B_INT32_TYPE, &BMessage::AddInt32, &BMessage::FindInt32,
	                   &BMessage::ReplaceInt32, &BMessage::HasInt32},
	                  INT32_MIN, 3, INT32_MAX);
	CheckTyped<int64>({"int64", B_INT64_TYPE, &BMessage::AddInt64, &BMessage::FindInt64,
	                   &BMessage::ReplaceInt64, &BMessage::HasInt64},
	                  INT64_MIN, 4, INT64_MAX);
	// Read back as a signed byte, 255 would come out as -1.
	CheckTyped<uint8>({"uint8", B_UINT8_TYPE, &BMessage::AddUInt8, &BMessage::FindUInt8,
	                   &BMessage::ReplaceUInt8, &BMessage::HasUInt8},
	                  0, 5, 255);
	CheckTyped<uint16>({"uint16", B_UINT16_TYPE, &BMessage::AddUInt16, &BMessage::FindUInt16,
	                    &BMessage::ReplaceUInt16, &BMessage::HasUInt16},
	                   0, 6, 65535);
	CheckTyped<uint32>({"uint32", B_UINT32_TYPE, &BMessage::AddUInt32, &BMessage::FindUInt32,
	                    &BMessage::ReplaceUInt32, &BMessage::HasUInt32},
	                   0, 7, UINT32_MAX);
	CheckTyped<uint64>({"uint64", B_UINT64_TYPE, &BMessage::AddUInt64, &BMessage::FindUInt64,
	                    &BMessage::ReplaceUInt64, &BMessage::HasUInt64},
	                   0, 8, UINT64_MAX);
	CheckTyped<float>({"float", B_FLOAT_TYPE, &BMessage::AddFloat, &BMessage::FindFloat,
	                   &BMessage::ReplaceFloat, &BMessage::HasFloat},
	                  -1.5f, 0.25f, 3e38f);
	// 1e300 is far above the largest float, about 3.4e38, so a double that passed through a float
	// on its way would not compare equal.
	CheckTyped<double>({"double", B_DOUBLE_TYPE, &BMessage::AddDouble, &BMessage::FindDouble,
	                    &BMessage::ReplaceDouble, &BMessage::HasDouble},
	                   -2.5, 1e-300, 1e300);
	CheckTyped<BPoint>({"point", B_POINT_TYPE, &BMessage::AddPoint, &BMessage::FindPoint,
	                    &BMessage::ReplacePoint, &BMessage::HasPoint},
	                   BPoint(1, 2), BPoint(-3, 4.5f), BPoint(100, 200));
	CheckTyped<BRect>({"rect", B_RECT_TYPE, &BMessage::AddRect, &BMessage::FindRect,
	                   &BMessage::ReplaceRect, &BMessage::HasRect},
	                  BRect(13, 40, 741, 646), BRect(), BRect(0.5f, 1, 2, 3));
}

TEST(MessageTest, StringsKeepTheirTextAndAcceptBothForms)
{
	BMessage message;
	ASSERT_EQ(B_OK, message.AddString("s", "plain"));
	// Quotes, a dollar sign and %s must come back untouched, which would fail if the text were
	// ever used as a format.
	ASSERT_EQ(B_OK, message.AddString("s", std::string("with ' \" ; $(x) %s")));
	ASSERT_EQ(B_OK, message.AddString("s", ""));
	// The new text has seven characters where "plain" had five, so the entry has to grow without
	// disturbing the two behind it.
	ASSERT_EQ(B_OK, message.ReplaceString("s", 0, std::string("changed")));

	const char* text;
	// Without an index the first entry is meant, which is the one just replaced.
	ASSERT_EQ(B_OK, message.FindString("s", &text));
	EXPECT_STREQ("changed", text);
	std::string value;
	ASSERT_EQ(B_OK, message.FindString("s", 1, &value));
	EXPECT_EQ("with ' \" ; $(x) %s", value);
	// The string still holds the text of entry 1, so an empty entry has to clear it rather than
	// leave it alone.
	ASSERT_EQ(B_OK, message.FindString("s", 2, &value));
	EXPECT_EQ("", value);

	const void* data;
	ssize_t size;
	// "changed" is seven characters, and the terminator makes eight.
	ASSERT_EQ(B_OK, message.FindData("s", B_STRING_TYPE, 0, &data, &size));
	EXPECT_EQ(8, size) << "the entry keeps its NUL";
	// The cast selects the char pointer form, the only one of the two that can be handed NULL.
	EXPECT_EQ(B_BAD_VALUE, message.AddString("s", static_cast<const char*>(NULL)));
	EXPECT_EQ(B_BAD_VALUE, message.ReplaceString("s", 0, static_cast<const char*>(NULL)));
}

// Data is checked against its declared type when it is added or replaced, so typed readers can
// rely on the size and terminator of what they find.
TEST(MessageTest, DataOfTheWrongShapeIsRefused)
{
	BMessage message;
	int32 value = 5;
	// An int32 takes four bytes; three are refused rather than padded.
	EXPECT_EQ(B_BAD_VALUE, message.AddData("i", B_INT32_TYPE, &value, 3));
	EXPECT_EQ(B_BAD_VALUE, message.AddData("s", B_STRING_TYPE, "abc", 3)) << "no NUL";
	// The 14 bytes are the 13 characters and their terminator: the length is right for the text,
	// but the content is no flattened message.
	EXPECT_EQ(B_BAD_VALUE, message.AddData("m", B_MESSAGE_TYPE, "not a message", 14));
	EXPECT_EQ(B_BAD_VALUE, message.AddData(NULL, B_RAW_TYPE, "x", 1));
	EXPECT_EQ(B_BAD_VALUE, message.AddData("r", B_RAW_TYPE, NULL, 1));
	// B_ANY_TYPE matches every type in a lookup, so it cannot be the type of a stored field.
	EXPECT_EQ(B_BAD_VALUE, message.AddData("r", B_ANY_TYPE, "x", 1));
	EXPECT_EQ(B_BAD_VALUE, message.AddData(std::string(256, 'n').c_str(), B_RAW_TYPE, "x", 1));
	EXPECT_TRUE(message.IsEmpty()) << "a refused add leaves nothing behind";

	// The last argument marks the field as fixed in size, and its first entry sets that size to
	// two bytes. Later adds and replacements must match it, while "loose" below takes two and then
	// three bytes.
	ASSERT_EQ(B_OK, message.AddData("fixed", B_RAW_TYPE, "ab", 2, true));
	EXPECT_EQ(B_BAD_VALUE, message.AddData("fixed", B_RAW_TYPE, "abc", 3, true));
	EXPECT_EQ(B_BAD_VALUE, message.ReplaceData("fixed", B_RAW_TYPE, "abc", 3));
	ASSERT_EQ(B_OK, message.AddData("loose", B_RAW_TYPE, "ab", 2, false));
	EXPECT_EQ(B_OK, message.AddData("loose", B_RAW_TYPE, "abc", 3, false));
	ASSERT_EQ(B_OK, message.AddInt32("i", 1));
	EXPECT_EQ(B_BAD_VALUE, message.ReplaceData("i", B_INT32_TYPE, 0, &value, 2));
	EXPECT_EQ(B_BAD_VALUE, message.ReplaceData("i", B_INT32_TYPE, 0, NULL, 4));
}

TEST(MessageTest, GenericDataMatchesAnyTypeAndReportsErrors)
{
	BMessage message;
	ASSERT_EQ(B_OK, message.AddInt32("count", 42));
	const void* data;
	ssize_t size;
	// FindData hands out a pointer and a size instead of copying into a variable of the caller, so
	// the value is read through a cast.
	ASSERT_EQ(B_OK, message.FindData("count", B_ANY_TYPE, 0, &data, &size));
	EXPECT_EQ(4, size);
	EXPECT_EQ(42, *static_cast<const int32*>(data));
	EXPECT_TRUE(message.HasData("count", B_ANY_TYPE));
	EXPECT_TRUE(message.HasData("count", B_INT32_TYPE, 0));
	EXPECT_FALSE(message.HasData("count", B_INT64_TYPE, 0));
	EXPECT_FALSE(message.HasData("count", B_INT32_TYPE, 1));
	EXPECT_FALSE(message.HasData(NULL, B_INT32_TYPE, 0));

	// Finding and replacing must report the same error for the same bad argument, so one table
	// serves both. Only the first row succeeds and changes the entry, from 42 to 7; the other rows
	// do not depend on its value.
	struct Case
	{
		const char* name;
		type_code type;
		int32 index;
		status_t expected;
	} cases[] = {
	    {"count", B_INT32_TYPE, 0, B_OK},
	    {"count", B_INT64_TYPE, 0, B_BAD_TYPE},
	    {"count", B_INT32_TYPE, 1, B_BAD_INDEX},
	    {"count", B_INT32_TYPE, -1, B_BAD_INDEX},
	    {"other", B_INT32_TYPE, 0, B_NAME_NOT_FOUND},
	    {NULL, B_INT32_TYPE, 0, B_BAD_VALUE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name != NULL ? c.name : "NULL");
		EXPECT_EQ(c.expected, message.FindData(c.name, c.type, c.index, &data, &size));
		int32 replacement = 7;
		EXPECT_EQ(c.expected, message.ReplaceData(c.name, c.type, c.index, &replacement, 4));
	}
}

TEST(MessageTest, GetInfoWalksFieldsInInsertionOrder)
{
	BMessage message;
	ASSERT_EQ(B_OK, message.AddString("zeta", "z"));
	ASSERT_EQ(B_OK, message.AddInt32("alpha", 1));
	ASSERT_EQ(B_OK, message.AddString("mid", "m"));
	// The second "alpha" joins the existing field and keeps its place, so five adds give four
	// names, with "alpha" still at index 1.
	ASSERT_EQ(B_OK, message.AddInt32("alpha", 2));
	ASSERT_EQ(B_OK, message.AddBool("last", true));

	const char* expectedAll[] = {"zeta", "alpha", "mid", "last"};
	ASSERT_EQ(4, message.CountNames(B_ANY_TYPE));
	for (int32 i = 0; i < 4; i++) {
		char* name;
		type_code type;
		int32 count;
		ASSERT_EQ(B_OK, message.GetInfo(B_ANY_TYPE, i, &name, &type, &count));
		EXPECT_STREQ(expectedAll[i], name);
		EXPECT_EQ(i == 1 ? 2 : 1, count);
	}
	char* name;
	type_code type;
	EXPECT_EQ(B_BAD_INDEX, message.GetInfo(B_ANY_TYPE, 4, &name, &type));
	EXPECT_EQ(2, message.CountNames(B_STRING_TYPE));
	// The index counts only fields of the requested type: "mid" is number 1 among the strings,
	// though it is number 2 among all fields.
	ASSERT_EQ(B_OK, message.GetInfo(B_STRING_TYPE, 1, &name, &type));
	EXPECT_STREQ("mid", name);
	EXPECT_EQ(B_BAD_INDEX, message.GetInfo(B_STRING_TYPE, 2, &name, &type));
	// A type that no field has gives B_BAD_TYPE, while an index past the matching fields gives
	// B_BAD_INDEX, so a caller can tell the two apart.
	EXPECT_EQ(B_BAD_TYPE, message.GetInfo(B_DOUBLE_TYPE, 0, &name, &type));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.GetInfo("none", &type));
	bool fixedSize;
	ASSERT_EQ(B_OK, message.GetInfo("zeta", &type, &fixedSize));
	// Strings vary in length, so their field is not fixed in size even with a single entry, unlike
	// the int32 field.
	EXPECT_FALSE(fixedSize);
	ASSERT_EQ(B_OK, message.GetInfo("alpha", &type, &fixedSize));
	EXPECT_TRUE(fixedSize);
}

TEST(MessageTest, RemovingEntriesAndFields)
{
	BMessage message;
	ASSERT_EQ(B_OK, message.AddInt32("a", 1));
	ASSERT_EQ(B_OK, message.AddInt32("a", 2));
	ASSERT_EQ(B_OK, message.AddInt32("a", 3));
	ASSERT_EQ(B_OK, message.AddString("b", "text"));

	// Later entries move down to close the gap: 1, 2, 3 becomes 1, 3, so index 1 now finds 3 and
	// index 2 is out of range.
	ASSERT_EQ(B_OK, message.RemoveData("a", 1));
	int32 value;
	ASSERT_EQ(B_OK, message.FindInt32("a", 1, &value));
	EXPECT_EQ(3, value);
	EXPECT_EQ(B_BAD_INDEX, message.RemoveData("a", 2));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.RemoveData("c", 0));
	ASSERT_EQ(B_OK, message.RemoveData("a", 0));
	// Index 0 again, because the remaining entry has moved there.
	ASSERT_EQ(B_OK, message.RemoveData("a", 0));
	EXPECT_FALSE(message.HasInt32("a")) << "removing the last entry removes the field";
	EXPECT_EQ(1, message.CountNames(B_ANY_TYPE));

	EXPECT_EQ(B_NAME_NOT_FOUND, message.RemoveName("a"));
	ASSERT_EQ(B_OK, message.RemoveName("b"));
	EXPECT_TRUE(message.IsEmpty());

	ASSERT_EQ(B_OK, message.AddInt32("x", 1));
	message.what = 'abcd';
	message.MakeEmpty();
	EXPECT_TRUE(message.IsEmpty());
	EXPECT_EQ(uint32('abcd'), message.what) << "MakeEmpty keeps the command";
}

TEST(MessageTest, NestedMessagesAreIndependentCopies)
{
	BMessage inner('innr');
	ASSERT_EQ(B_OK, inner.AddString("title", "first"));
	BMessage outer('outr');
	ASSERT_EQ(B_OK, outer.AddMessage("tab", &inner));
	// The first copy is already inside outer, so this change may show up only in the second one.
	ASSERT_EQ(B_OK, inner.ReplaceString("title", "second"));
	ASSERT_EQ(B_OK, outer.AddMessage("tab", &inner));

	BMessage found;
	ASSERT_EQ(B_OK, outer.FindMessage("tab", 0, &found));
	EXPECT_EQ(uint32('innr'), found.what);
	std::string title;
	ASSERT_EQ(B_OK, found.FindString("title", &title));
	EXPECT_EQ("first", title) << "a later change of the original does not reach the copy";
	ASSERT_EQ(B_OK, outer.FindMessage("tab", 1, &found));
	ASSERT_EQ(B_OK, found.FindString("title", &title));
	EXPECT_EQ("second", title);

	// This message has no fields, so finding it into a target that still holds "title" shows
	// whether old content is dropped.
	BMessage replacement('repl');
	ASSERT_EQ(B_OK, outer.ReplaceMessage("tab", 1, &replacement));
	ASSERT_EQ(B_OK, outer.FindMessage("tab", 1, &found));
	EXPECT_EQ(uint32('repl'), found.what);
	EXPECT_TRUE(found.IsEmpty()) << "FindMessage replaces the target's content";
	EXPECT_TRUE(outer.HasMessage("tab", 1));
	EXPECT_FALSE(outer.HasMessage("tab", 2));
	EXPECT_EQ(B_BAD_VALUE, outer.AddMessage("tab", NULL));
	EXPECT_EQ(B_BAD_VALUE, outer.FindMessage("tab", NULL));
}

TEST(MessageTest, CopyAndAssignmentAreDeep)
{
	BMessage original('orig');
	ASSERT_EQ(B_OK, original.AddInt32("n", 1));
	BMessage copy(original);
	BMessage assigned;
	// The target starts with a field of its own; the count of one name below proves that
	// assignment replaces content instead of merging it.
	ASSERT_EQ(B_OK, assigned.AddString("old", "gone"));
	assigned = original;
	// Changed only after both copies were made, so either copy would read 2 if it shared data with
	// the original.
	ASSERT_EQ(B_OK, original.ReplaceInt32("n", 2));

	for (const BMessage* m : {&copy, &assigned}) {
		int32 value;
		ASSERT_EQ(B_OK, m->FindInt32("n", &value));
		EXPECT_EQ(1, value);
		EXPECT_EQ(uint32('orig'), m->what);
		EXPECT_EQ(1, m->CountNames(B_ANY_TYPE));
	}
}

TEST(MessageTest, PointersAndBoolsReadBackWhatWasStored)
{
	BMessage message;
	int target = 0;
	ASSERT_EQ(B_OK, message.AddPointer("p", &target));
	void* pointer = NULL;
	ASSERT_EQ(B_OK, message.FindPointer("p", &pointer));
	EXPECT_EQ(&target, pointer);
	// NULL is a valid pointer value to store, unlike a NULL string or message, which is refused.
	ASSERT_EQ(B_OK, message.ReplacePointer("p", NULL));
	ASSERT_EQ(B_OK, message.FindPointer("p", &pointer));
	EXPECT_EQ(NULL, pointer);

	// A bool byte from outside may hold any value; it reads as true.
	uint8 odd = 7;
	ASSERT_EQ(B_OK, message.AddData("b", B_BOOL_TYPE, &odd, 1));
	bool value = false;
	ASSERT_EQ(B_OK, message.FindBool("b", &value));
	EXPECT_TRUE(value);
}

TEST(MessageTest, AMessageHoldsABoundedNumberOfEntries)
{
	BMessage message;
	// The values do not matter here; uint8(i) simply wraps after 255.
	for (int32 i = 0; i < BMessage::kMaxEntries; i++)
		ASSERT_EQ(B_OK, message.AddUInt8("u", uint8(i)));
	EXPECT_EQ(B_BAD_VALUE, message.AddUInt8("u", 0));
	// The limit holds for the whole message, not for each field: a new name is refused as well
	// once "u" has used it up.
	EXPECT_EQ(B_BAD_VALUE, message.AddBool("other", true));
	// What could be added can be read back.
	std::string flat(size_t(message.FlattenedSize()), '\0');
	ASSERT_EQ(B_OK, message.Flatten(flat.data(), ssize_t(flat.size())));
	BMessage copy;
	ASSERT_EQ(B_OK, copy.Unflatten(flat.data(), ssize_t(flat.size())));
	int32 count;
	type_code type;
	ASSERT_EQ(B_OK, copy.GetInfo("u", &type, &count));
	EXPECT_EQ(BMessage::kMaxEntries, count);
}
