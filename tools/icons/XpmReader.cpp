/*
 * Turns XPM text into pixels in two passes: the quoted strings are first collected from the C
 * source, then Reader interprets them by position. Its three steps run in a fixed order, because
 * the values line gives the counts and key width by which colours and rows are found, and the rows
 * are looked up in the palette that the colours fill. The first failure stops the chain, leaves
 * its message in the caller's error string and becomes B_BAD_DATA.
 */
#include "XpmReader.h"

#include <map>
#include <sstream>
#include <vector>

namespace {

// The quoted strings of the C array, in order: values, colours, rows.
std::vector<std::string> quoted_strings(const std::string& text)
{
	// Everything between strings is skipped, and a backslash is not an escape. A quote that is
	// never closed ends the scan without adding a string.
	std::vector<std::string> strings;
	size_t at = 0;
	while ((at = text.find('"', at)) != std::string::npos) {
		size_t end = text.find('"', at + 1);
		if (end == std::string::npos)
			break;
		strings.push_back(text.substr(at + 1, end - at - 1));
		at = end + 1;
	}
	return strings;
}

bool parse_colour(const std::string& value, uint32* pixel)
{
	if (value == "None") {
		*pixel = 0;
		return true;
	}
	// Exactly six hex digits must follow the #, so stoul below can neither throw nor overflow.
	// "#D02020" becomes 0xFFD02020.
	if (value.size() != 7 || value[0] != '#' ||
	    value.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
		return false;
	*pixel = 0xFF000000u | static_cast<uint32>(std::stoul(value.substr(1), nullptr, 16));
	return true;
}

class Reader
{
public:
	Reader(const std::vector<std::string>& strings, std::string* error)
	    : fStrings(strings), fError(error)
	{
	}

	bool Read(display::Picture* frame) { return _Values() && _Colours() && _Rows(frame); }

private:
	bool _Fail(const std::string& what)
	{
		*fError = what;
		return false;
	}

	bool _Values()
	{
		if (fStrings.empty())
			return _Fail("no XPM values line");
		std::istringstream values(fStrings[0]);
		std::string rest;
		// The last extraction must fail: a fifth word, such as a hot spot's, makes the line
		// invalid.
		if (!(values >> fWidth >> fHeight >> fColours >> fCharsPerPixel) || (values >> rest))
			return _Fail("the values line must be \"width height colours chars-per-pixel\"");
		if (fWidth < 1 || fHeight < 1 || fWidth > 1024 || fHeight > 1024 || fColours < 1 ||
		    fCharsPerPixel < 1 || fCharsPerPixel > 2)
			return _Fail("unsupported XPM values: " + fStrings[0]);
		// The two later steps index fStrings without bounds checks and rely on this exact count.
		// "2 2 3 1" needs 1 + 3 + 2 = 6 strings.
		if (fStrings.size() != static_cast<size_t>(1 + fColours + fHeight))
			return _Fail("expected " + std::to_string(fColours) + " colours and " +
			             std::to_string(fHeight) + " rows");
		return true;
	}

	bool _Colours()
	{
		for (int i = 1; i <= fColours; i++) {
			const std::string& line = fStrings[i];
			// The key is cut by position, not read as a word, because a space is a valid key
			// character. A line shorter than the key is caught by the size check below.
			std::string key = line.substr(0, fCharsPerPixel);
			std::istringstream rest(line.substr(key.size()));
			std::string kind, value, extra;
			uint32 pixel;
			if (key.size() != static_cast<size_t>(fCharsPerPixel) || !(rest >> kind >> value) ||
			    kind != "c" || (rest >> extra) || !parse_colour(value, &pixel))
				return _Fail("unsupported colour line: " + line);
			if (!fPalette.emplace(key, pixel).second)
				return _Fail("colour key given twice: " + key);
		}
		return true;
	}

	bool _Rows(display::Picture* frame)
	{
		frame->width = fWidth;
		frame->height = fHeight;
		// The picture is touched only once values and colours are valid, but a bad row leaves it
		// partly filled, so callers must not use it after a failure.
		frame->pixels.clear();
		for (int y = 0; y < fHeight; y++) {
			const std::string& row = fStrings[1 + fColours + y];
			if (row.size() != static_cast<size_t>(fWidth * fCharsPerPixel))
				return _Fail("row " + std::to_string(y) + " has the wrong length");
			for (int x = 0; x < fWidth; x++) {
				auto colour = fPalette.find(row.substr(x * fCharsPerPixel, fCharsPerPixel));
				if (colour == fPalette.end())
					return _Fail("row " + std::to_string(y) + " uses an unknown colour");
				frame->pixels.push_back(colour->second);
			}
		}
		return true;
	}

	// A reference, not a copy: the vector must outlive the reader.
	const std::vector<std::string>& fStrings;
	std::string* fError;
	int fWidth = 0;
	int fHeight = 0;
	int fColours = 0;
	int fCharsPerPixel = 0;
	std::map<std::string, uint32> fPalette;
};

}  // namespace

status_t read_xpm(const std::string& text, display::Picture* frame, std::string* error)
{
	std::vector<std::string> strings = quoted_strings(text);
	Reader reader(strings, error);
	return reader.Read(frame) ? B_OK : B_BAD_DATA;
}
