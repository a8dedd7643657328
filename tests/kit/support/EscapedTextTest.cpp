// Outside text made fit for a terminal: a table of texts and what a
// terminal gets of them.

#include <gtest/gtest.h>

#include <string>

#include <EscapedText.h>

namespace {

typedef EscapedText::LineBreaks LineBreaks;

// One text with the form a terminal should get; breaks says whether line breaks and tabs stay.
struct Case
{
	const char* name;
	std::string text;
	std::string escaped;
	LineBreaks breaks;
};

// A control byte becomes \x and two hex digits, and a backslash is doubled, so that a "\x1b"
// spelled out in the text cannot be taken for an escaped ESC. C1 controls are escaped byte by byte
// even as valid UTF-8, while \xc2\xa0, just past their range, stays. In \xc3\x28 only the first
// byte is escaped, since "(" is good text by itself. kKeep spares \n and \t but not \r. Literals
// are split after \x9b because the "2" would otherwise join the hex escape.
const Case kCases[] = {
    {"plain", "ICMP PING NMAP", "ICMP PING NMAP", LineBreaks::kEscape},
    {"valid UTF-8", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9d\x84\x9e \xc2\xa0",
     "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9d\x84\x9e \xc2\xa0", LineBreaks::kEscape},
    {"title", "a\x1b]0;owned\x07z", "a\\x1b]0;owned\\x07z", LineBreaks::kEscape},
    {"clipboard", "\x1b]52;c;aGk=\x07", "\\x1b]52;c;aGk=\\x07", LineBreaks::kEscape},
    {"clear screen", "\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H", LineBreaks::kEscape},
    {"breaks in a value", "one\ntwo\tthree\rfour", "one\\x0atwo\\x09three\\x0dfour",
     LineBreaks::kEscape},
    {"breaks in a message", "ERROR:  x\nDETAIL:\ty\r\n", "ERROR:  x\nDETAIL:\ty\\x0d\n",
     LineBreaks::kKeep},
    {"other C0 and DEL", "\x01\x08\x1f\x7f", "\\x01\\x08\\x1f\\x7f", LineBreaks::kEscape},
    {"backslash", "C:\\x1b is text", "C:\\\\x1b is text", LineBreaks::kEscape},
    {"C1 as UTF-8",
     "\xc2\x9b"
     "2J \xc2\x85 \xc2\x9d",
     "\\xc2\\x9b2J \\xc2\\x85 \\xc2\\x9d", LineBreaks::kEscape},
    {"raw C1 bytes",
     "\x9b"
     "2J\x90",
     "\\x9b2J\\x90", LineBreaks::kEscape},
    {"not UTF-8", "BAD \xff\xfe \xc3\x28 \xe2\x82 end", "BAD \\xff\\xfe \\xc3( \\xe2\\x82 end",
     LineBreaks::kEscape},
    {"overlong", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf", LineBreaks::kEscape},
    {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", LineBreaks::kEscape},
    {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", LineBreaks::kEscape},
    {"cut at the end", "ok\xf0\x9f\x98", "ok\\xf0\\x9f\\x98", LineBreaks::kEscape},
    {"empty", "", "", LineBreaks::kEscape},
};

class EscapedTextTest : public ::testing::TestWithParam<Case>
{
};

}  // namespace

TEST_P(EscapedTextTest, ATerminalGetsNoControlCodeAndEveryByteCanBeReadBack)
{
	const Case& test = GetParam();
	EscapedText escaped(test.text.c_str(), test.breaks);
	// Both ways of reading the result must agree.
	EXPECT_EQ(std::string(escaped.c_str()), test.escaped);
	EXPECT_EQ(escaped.View(), test.escaped);
}

// Test names may not hold spaces or punctuation, so "raw C1 bytes" becomes "raw_C1_bytes". Names
// must still differ after that.
std::string CaseName(const ::testing::TestParamInfo<Case>& param)
{
	std::string name = param.param.name;
	for (char& c : name) {
		// The cast matters: isalnum() is undefined for the negative values a plain char can have.
		if (!isalnum(static_cast<unsigned char>(c)))
			c = '_';
	}
	return name;
}

INSTANTIATE_TEST_SUITE_P(Texts, EscapedTextTest, ::testing::ValuesIn(kCases), CaseName);

TEST(EscapedTextNoCopyTest, TextWithNothingToEscapeIsNotCopied)
{
	const char* text = "Snort Alert [1:1000001:1]";
	// Compares the two pointers, not the characters: the result must be the caller's own text.
	EXPECT_EQ(EscapedText(text).c_str(), text);
	EXPECT_STREQ(EscapedText(nullptr).c_str(), "");
}
