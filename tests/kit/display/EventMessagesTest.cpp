/*
 * Checks how display events are turned into messages, with no window or display open. Text is cut
 * into UTF-8 characters, and key and window events are built into messages which are then read
 * back by field name. The booleans read back start as the opposite of the expected value, so a
 * field that was not written fails the test.
 */
#include <EventMessages.h>

#include <gtest/gtest.h>

#include <AppDefs.h>

using display::split_utf8;

TEST(SplitUtf8, KeepsEachCharacterWhole)
{
	struct Case
	{
		const char* name;
		std::string text;
		std::vector<std::string> characters;
	};
	// Malformed bytes come out one by one rather than being lost: the cut-off "\xE2\x82" gives two
	// entries. Literals such as "\x80" "a" are split because a hex escape would take the letter a
	// as one more digit.
	const Case cases[] = {
	    {"empty", "", {}},
	    {"ascii", "ab", {"a", "b"}},
	    {"two-byte", "\xC3\xA9x", {"\xC3\xA9", "x"}},
	    {"three-byte", "\xE2\x82\xAC", {"\xE2\x82\xAC"}},
	    {"four-byte", "\xF0\x9F\x98\x80!", {"\xF0\x9F\x98\x80", "!"}},
	    {"stray continuation",
	     "\x80"
	     "a",
	     {"\x80", "a"}},
	    {"cut-off sequence", "\xE2\x82", {"\xE2", "\x82"}},
	    {"lead then ascii",
	     "\xC3"
	     "a",
	     {"\xC3", "a"}},
	    {"invalid lead", "\xFF\xC0", {"\xFF", "\xC0"}},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		EXPECT_EQ(split_utf8(test.text), test.characters);
	}
}

TEST(EventMessages, KeyRepeatIsMarkedOnlyWhenSet)
{
	display::KeyEvent key;
	key.bytes = "a";
	key.rawChar = 'a';
	auto first = display::make_key_message(B_KEY_DOWN, key);
	key.repeat = true;
	auto repeated = display::make_key_message(B_KEY_DOWN, key);
	ASSERT_NE(first, nullptr);
	ASSERT_NE(repeated, nullptr);
	EXPECT_FALSE(first->HasBool("be:repeat"));
	bool repeat = false;
	ASSERT_EQ(repeated->FindBool("be:repeat", &repeat), B_OK);
	EXPECT_TRUE(repeat);
	int32 rawChar = 0;
	ASSERT_EQ(repeated->FindInt32("raw_char", &rawChar), B_OK);
	EXPECT_EQ(rawChar, 'a');
}

TEST(EventMessages, WindowMessagesCarryTheirValues)
{
	auto moved = display::make_moved_message(-20, 15);
	BPoint where;
	ASSERT_EQ(moved->FindPoint("where", &where), B_OK);
	EXPECT_EQ(where, BPoint(-20, 15));

	auto minimized = display::make_minimize_message(false);
	bool minimize = true;
	ASSERT_EQ(minimized->FindBool("minimize", &minimize), B_OK);
	EXPECT_FALSE(minimize);

	auto activated = display::make_activated_message(true);
	bool active = false;
	ASSERT_EQ(activated->FindBool("active", &active), B_OK);
	EXPECT_TRUE(active);
}
