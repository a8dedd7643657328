/*
 * Measures a line of text and maps between byte offsets and x positions. The setters only store
 * their input and drop fLine; the next query has _Line build it again. On an ordered line,
 * positions are found by binary search in stops and stopX, which run in parallel; on others Pango
 * is asked, and its answer is brought back to a stop.
 */
#include <TextLayout.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawing/TextLayoutLine.h"

namespace {

// The first of ascending offsets after offset, or none.
int32 first_after(const std::vector<int32>& offsets, int32 offset, int32 none)
{
	auto after = std::upper_bound(offsets.begin(), offsets.end(), offset);
	return after == offsets.end() ? none : *after;
}

// The last of ascending offsets before offset, or none.
int32 last_before(const std::vector<int32>& offsets, int32 offset, int32 none)
{
	auto before = std::lower_bound(offsets.begin(), offsets.end(), offset);
	return before == offsets.begin() ? none : *(before - 1);
}

// The index of the stop whose character lies under x, on an ordered line.
size_t stop_under(const std::vector<float>& stopX, float x)
{
	// A stop's own x belongs to it: with stops at 0, 8 and 16, x 8 gives index 1.
	auto after = std::upper_bound(stopX.begin(), stopX.end(), x);
	return after == stopX.begin() ? 0 : (size_t)(after - stopX.begin()) - 1;
}

}  // namespace

BTextLayout::BTextLayout() : BTextLayout(*be_plain_font) {}

BTextLayout::BTextLayout(const BFont& font) : fFont(font) {}

BTextLayout::~BTextLayout() = default;

void BTextLayout::SetText(const char* text)
{
	fText = text != NULL ? text : "";
	fLine.reset();
}

void BTextLayout::SetText(const char* text, int32 length)
{
	// The text need not end in a null: at most length bytes are read, fewer if a null comes first.
	fText = text != NULL && length > 0 ? std::string(text, strnlen(text, length)) : "";
	fLine.reset();
}

void BTextLayout::SetFont(const BFont& font)
{
	fFont = font;
	fLine.reset();
}

// Laid out when first asked, by the asking thread's text engine.
const BTextLayout::Line& BTextLayout::_Line() const
{
	// A line made in another thread is replaced, so even a const query can end the life of a
	// reference returned earlier.
	if (fLine == NULL || !fLine->MadeInThisThread())
		fLine = std::make_unique<Line>(fFont, fText);
	return *fLine;
}

float BTextLayout::Width() const
{
	return _Line().width;
}

float BTextLayout::CaretX(int32 offset) const
{
	const Line& line = _Line();
	int32 stop = CaretAtOrBefore(offset);
	if (stop >= line.length)
		return line.width;
	auto found = std::lower_bound(line.stops.begin(), line.stops.end(), stop);
	size_t index = found - line.stops.begin();
	// A stop whose x is NaN has no stored position, so Pango is asked for it.
	if (found != line.stops.end() && *found == stop && !std::isnan(line.stopX[index]))
		return line.stopX[index];
	return line.PangoCaretX(stop);
}

int32 BTextLayout::OffsetAt(float x) const
{
	const Line& line = _Line();
	if (x <= 0)
		return 0;
	if (x >= line.width)
		return line.length;
	if (!line.ordered) {
		int32 under = 0;
		int32 nearest = 0;
		line.PangoHit(x, &under, &nearest);
		return CaretAtOrBefore(nearest);
	}
	size_t under = stop_under(line.stopX, x);
	if (under + 1 >= line.stops.size())
		return line.length;
	// The nearer stop wins: between stops at 10 and 18, x 13 gives the left one and x 14 already
	// the right.
	float middle = (line.stopX[under] + line.stopX[under + 1]) / 2;
	return x < middle ? line.stops[under] : line.stops[under + 1];
}

int32 BTextLayout::CharacterAt(float x) const
{
	const Line& line = _Line();
	if (x < 0 || x >= line.width)
		return -1;
	// The last stop is the line's end, not a character, so the index is held to the one before it.
	if (line.ordered)
		return line.stops[std::min(stop_under(line.stopX, x), line.stops.size() - 2)];
	int32 under = 0;
	int32 nearest = 0;
	if (!line.PangoHit(x, &under, &nearest))
		return -1;
	return CaretAtOrBefore(under);
}

int32 BTextLayout::CaretAtOrBefore(int32 offset) const
{
	const Line& line = _Line();
	// Offsets out of range go to the nearer end; one between stops goes back, so with stops 0, 1,
	// 3, offset 2 gives 1.
	offset = std::clamp(offset, 0, line.length);
	auto after = std::upper_bound(line.stops.begin(), line.stops.end(), offset);
	return after == line.stops.begin() ? 0 : *(after - 1);
}

int32 BTextLayout::NextCharacter(int32 offset) const
{
	const Line& line = _Line();
	return first_after(line.stops, offset, line.length);
}

int32 BTextLayout::PreviousCharacter(int32 offset) const
{
	return last_before(_Line().stops, offset, 0);
}

int32 BTextLayout::NextWordBoundary(int32 offset) const
{
	const Line& line = _Line();
	// Moving on stops at word ends, moving back at word starts; with ends at 2 and 5, offset 2
	// gives 5, and from 5 the line's length.
	return first_after(line.wordEnds, offset, line.length);
}

int32 BTextLayout::PreviousWordBoundary(int32 offset) const
{
	return last_before(_Line().wordStarts, offset, 0);
}
