// The XPM icons become PNG at build time: the reader must give exactly the
// drawn pixels, and refuse what it does not understand instead of guessing.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "XpmReader.h"

namespace {

// Three one-character keys and two rows. The key "." appears in opposite corners, so swapped rows
// or columns would change the result.
const char kTwoByTwo[] =
    "/* XPM */\n"
    "static const char* icon[] = {\n"
    "\"2 2 3 1\",\n"
    "\". c None\",\n"
    "\"r c #D02020\",\n"
    "\"w c #ffffff\",\n"
    "\".r\",\n"
    "\"w.\"\n"
    "};\n";

}  // namespace

// Pixels are expected row by row from the top, as 0xAARRGGBB: ".r" gives 0x00000000 and
// 0xFFD02020, "w." gives 0xFFFFFFFF and 0x00000000. None is all zero bits, while a hex colour gets
// full alpha.
TEST(XpmReaderTest, ReadsEveryPixelWithItsColourAndTransparency)
{
	display::Picture frame;
	std::string error;
	ASSERT_EQ(B_OK, read_xpm(kTwoByTwo, &frame, &error)) << error;
	EXPECT_EQ(2, frame.width);
	EXPECT_EQ(2, frame.height);
	EXPECT_EQ((std::vector<uint32>{0x00000000, 0xFFD02020, 0xFFFFFFFF, 0x00000000}), frame.pixels);
}

TEST(XpmReaderTest, RefusesWhatItCannotReadFaithfully)
{
	// The reader looks only at quoted strings, so bare fragments will do. Most cases keep the
	// string count right so that a later check has to refuse them: "key twice" has 1 + 2 + 1 = 4
	// strings as announced, and fails only at the repeated key. "missing row" is the opposite,
	// with 3 strings where 1 + 1 + 2 = 4 are due.
	const std::vector<std::pair<std::string, std::string>> cases = {
	    {"no strings", "static char* x[] = {};"},
	    {"short values", "\"2 2 1\", \". c None\", \"..\", \"..\""},
	    {"hot spot", "\"1 1 1 1 0 0\", \". c None\", \".\""},
	    {"colour name", "\"1 1 1 1\", \". c red\", \".\""},
	    {"symbolic colour", "\"1 1 1 1\", \". s background\", \".\""},
	    {"short hex", "\"1 1 1 1\", \". c #FFF\", \".\""},
	    {"key twice", "\"1 1 2 1\", \". c None\", \". c #000000\", \".\""},
	    {"missing row", "\"1 2 1 1\", \". c None\", \".\""},
	    {"short row", "\"2 1 1 1\", \". c None\", \".\""},
	    {"unknown key", "\"1 1 1 1\", \". c None\", \"x\""},
	    {"zero width", "\"0 1 1 1\", \". c None\", \"\""},
	};
	for (const auto& [name, text] : cases) {
		SCOPED_TRACE(name);
		display::Picture frame;
		std::string error;
		EXPECT_EQ(B_BAD_DATA, read_xpm(text, &frame, &error));
		EXPECT_FALSE(error.empty());
	}
}

// The program's own icons, as the build converts them.
TEST(XpmReaderTest, ReadsTheProgramsIconsAtTheirSizes)
{
	// A file that cannot be opened leaves the text empty, which the reader refuses, so a wrong
	// resource path fails at the assertion below.
	for (int size : {16, 32}) {
		SCOPED_TRACE(size);
		std::string path =
		    std::string(VANTAREL_RESOURCES) + "/vantarel-" + std::to_string(size) + ".xpm";
		std::ifstream in(path);
		std::ostringstream text;
		text << in.rdbuf();
		display::Picture frame;
		std::string error;
		ASSERT_EQ(B_OK, read_xpm(text.str(), &frame, &error)) << error;
		EXPECT_EQ(size, frame.width);
		EXPECT_EQ(size, frame.height);
		EXPECT_EQ(0u, frame.pixels.front() >> 24) << "the corners are transparent";
		// Index size + 2 is the third pixel of the second row: 18 for the 16-pixel icon, 34 for
		// the 32-pixel one.
		EXPECT_EQ(0xFF1F3B73u, frame.pixels[size + 2]) << "the frame is dark blue";
	}
}
