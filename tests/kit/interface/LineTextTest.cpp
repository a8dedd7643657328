// The one-line text a text view keeps: whatever bytes come in, what comes
// out is valid UTF-8 without control codes, and stays as it is when made
// one line again; text that is already so is kept byte for byte.

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "LineText.h"

using BPrivate::CharacterStartAtOrBefore;
using BPrivate::CharacterStarts;
using BPrivate::OneLineText;

TEST(LineTextTest, AnyBytesGiveOneLineThatStaysTheSame)
{
	std::mt19937 random(20261224);
	std::uniform_int_distribution<int> byte(0, 255);
	for (int round = 0; round < 2000; round++) {
		std::string input(round % 40, '\0');
		for (char& c : input)
			c = (char)byte(random);
		std::string line = OneLineText(input);
		for (unsigned char c : line)
			ASSERT_TRUE(c >= 0x20 && c != 0x7f) << "a control byte came through";
		ASSERT_EQ(OneLineText(line), line) << "made one line twice";
	}
	const std::string clean =
	    "Gr\xc3\xbc\xc3\x9f"
	    "e \xe2\x82\xac \xf0\x9d\x84\x9e e\xcc\x81";
	EXPECT_EQ(OneLineText(clean), clean);
}

TEST(LineTextTest, CutsAndCharacterStartsFallBetweenCharacters)
{
	const std::string text =
	    "a\xe2\x82\xac"
	    "b";  // a, euro sign, b
	EXPECT_EQ(CharacterStartAtOrBefore(text, 0), 0u);
	EXPECT_EQ(CharacterStartAtOrBefore(text, 2), 1u);
	EXPECT_EQ(CharacterStartAtOrBefore(text, 3), 1u);
	EXPECT_EQ(CharacterStartAtOrBefore(text, 4), 4u);
	EXPECT_EQ(CharacterStartAtOrBefore(text, 99), 5u);
	EXPECT_EQ(CharacterStarts(text), (std::vector<int32>{0, 1, 4, 5}));
	EXPECT_EQ(CharacterStarts(""), (std::vector<int32>{0}));
}
