/*
 * Lays out one line and turns Pango's answers into sorted tables that caret queries search. The
 * constructor's order matters: the text is mapped first, the stops are read from the layout of the
 * shown text, and the caret positions need both the stops and the width. Queries use the tables
 * where they can and ask Pango again for ligatures or right-to-left text. Indexes going to or
 * coming from Pango pass through _Shown and _Given.
 */
#include "LineLayout.h"

#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "TextEngine.h"

namespace BPrivate {

namespace {

const char kReplacement[] = "\xef\xbf\xbd";

}  // namespace

LineLayout::LineLayout(const BFont& font, const std::string& text)
    : fEngine(&TextEngine::Current()),
      fLayout(fEngine->NewLayout(font)),
      fLength((int32)text.size()),
      fWidth(0),
      fOrdered(false)
{
	_MapOffsets(text);
	pango_layout_set_text(fLayout, fShown.c_str(), (int)fShown.size());
	PangoRectangle logical;
	pango_layout_get_extents(fLayout, NULL, &logical);
	fWidth = (float)logical.width / PANGO_SCALE;
	_ReadBoundaries();
	_ReadCaretPositions();
}

LineLayout::~LineLayout()
{
	g_object_unref(fLayout);
}

bool LineLayout::MadeInThisThread() const
{
	return fEngine == &TextEngine::Current();
}

// Valid runs are copied; each byte that is not UTF-8 becomes U+FFFD, as the
// text engine shows it.
void LineLayout::_MapOffsets(const std::string& text)
{
	const char* start = text.data();
	const char* end = start + text.size();
	const char* valid = NULL;
	if (g_utf8_validate(start, (gssize)text.size(), &valid)) {
		fShown = text;
		return;
	}
	// For the bytes 'a', 0xFF, 'b' the shown text has 5 bytes: fShownOf becomes 0, 1, 4, 5 and
	// fGivenOf 0, 1, -1, -1, 2, 3. One given byte grows to at most three, hence the size times 3;
	// the extra element holds the end offset.
	fShownOf.assign(text.size() + 1, 0);
	fGivenOf.assign(text.size() * 3 + 1, -1);
	const char* at = start;
	while (at < end) {
		g_utf8_validate(at, end - at, &valid);
		for (const char* c = at; c < valid; c++) {
			fShownOf[c - start] = (int32)(fShown.size() + (c - at));
			fGivenOf[fShown.size() + (c - at)] = (int32)(c - start);
		}
		fShown.append(at, valid - at);
		if (valid == end)
			break;
		fShownOf[valid - start] = (int32)fShown.size();
		fGivenOf[fShown.size()] = (int32)(valid - start);
		fShown.append(kReplacement);
		at = valid + 1;
	}
	fShownOf[text.size()] = (int32)fShown.size();
	fGivenOf.resize(fShown.size() + 1);
	fGivenOf[fShown.size()] = (int32)text.size();
}

void LineLayout::_ReadBoundaries()
{
	int count = 0;
	const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(fLayout, &count);
	const char* text = fShown.c_str();
	const char* at = text;
	for (int i = 0; i < count; i++) {
		int32 given = _Given((int32)(at - text));
		if (attrs[i].is_cursor_position)
			fStops.push_back(given);
		if (attrs[i].is_word_start)
			fWordStarts.push_back(given);
		if (attrs[i].is_word_end)
			fWordEnds.push_back(given);
		// The last attribute stands for the end of the text, where stepping on would pass the
		// terminator.
		if (*at != '\0')
			at = g_utf8_next_char(at);
	}
	if (fStops.empty() || fStops.front() != 0)
		fStops.insert(fStops.begin(), 0);
	if (fStops.back() != fLength)
		fStops.push_back(fLength);
}

// A cluster's leading edge is its left side in left-to-right runs and its
// right side in right-to-left ones.
void LineLayout::_ReadCaretPositions()
{
	fStopX.assign(fStops.size(), std::numeric_limits<float>::quiet_NaN());
	bool leftToRight = true;
	PangoLayoutIter* iter = pango_layout_get_iter(fLayout);
	do {
		PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
		// The iterator also reports the line's end, which has no run; continue still evaluates the
		// loop condition, so the walk goes on.
		if (run == NULL)
			continue;
		PangoRectangle cluster;
		pango_layout_iter_get_cluster_extents(iter, NULL, &cluster);
		bool rightToLeft = run->item->analysis.level % 2 == 1;
		leftToRight = leftToRight && !rightToLeft;
		int edge = rightToLeft ? cluster.x + cluster.width : cluster.x;
		int32 given = _Given(pango_layout_iter_get_index(iter));
		auto stop = std::lower_bound(fStops.begin(), fStops.end(), given);
		if (stop != fStops.end() && *stop == given)
			fStopX[stop - fStops.begin()] = (float)edge / PANGO_SCALE;
	} while (pango_layout_iter_next_cluster(iter));
	pango_layout_iter_free(iter);
	// No cluster starts at the end of the text, so its stop gets the full width.
	fStopX.back() = fWidth;
	fOrdered = leftToRight;
	for (size_t i = 0; i < fStopX.size() && fOrdered; i++)
		fOrdered = !std::isnan(fStopX[i]) && (i == 0 || fStopX[i] >= fStopX[i - 1]);
}

size_t LineLayout::_StopUnder(float x) const
{
	// With stops at 0, 5 and 9, x = 6 finds the 9 and gives index 1.
	auto after = std::upper_bound(fStopX.begin(), fStopX.end(), x);
	return after == fStopX.begin() ? 0 : (size_t)(after - fStopX.begin()) - 1;
}

int32 LineLayout::_Shown(int32 offset) const
{
	return fShownOf.empty() ? offset : fShownOf[offset];
}

int32 LineLayout::_Given(int32 shownOffset) const
{
	return fGivenOf.empty() ? shownOffset : fGivenOf[shownOffset];
}

float LineLayout::CaretX(int32 stop) const
{
	if (stop >= fLength)
		return fWidth;
	auto found = std::lower_bound(fStops.begin(), fStops.end(), stop);
	if (found != fStops.end() && *found == stop && !std::isnan(fStopX[found - fStops.begin()]))
		return fStopX[found - fStops.begin()];
	PangoRectangle position;
	pango_layout_index_to_pos(fLayout, _Shown(stop), &position);
	return (float)position.x / PANGO_SCALE;
}

int32 LineLayout::OffsetAt(float x) const
{
	if (x <= 0)
		return 0;
	if (x >= fWidth)
		return fLength;
	if (fOrdered) {
		size_t under = _StopUnder(x);
		if (under + 1 >= fStops.size())
			return fLength;
		// Each character is split at its middle: with edges at 10 and 18, x = 13 gives the left
		// stop and 14 the right one.
		float middle = (fStopX[under] + fStopX[under + 1]) / 2;
		return x < middle ? fStops[under] : fStops[under + 1];
	}
	int index = 0;
	int trailing = 0;
	pango_layout_xy_to_index(fLayout, (int)(x * PANGO_SCALE), 0, &index, &trailing);
	// trailing counts the characters of the cluster to step over when x
	// lies in its second half.
	const char* at = fShown.c_str() + index;
	if (trailing > 0)
		at = g_utf8_offset_to_pointer(at, trailing);
	return StopAtOrBefore(_Given((int32)(at - fShown.c_str())));
}

int32 LineLayout::CharacterAt(float x) const
{
	if (x < 0 || x >= fWidth)
		return -1;
	// The last stop is the end of the text and has no character, so the result is held to the one
	// before. Empty text has a single stop, but its width of 0 has already returned -1 above, so
	// size() - 2 cannot wrap.
	if (fOrdered)
		return fStops[std::min(_StopUnder(x), fStops.size() - 2)];
	int index = 0;
	int trailing = 0;
	if (!pango_layout_xy_to_index(fLayout, (int)(x * PANGO_SCALE), 0, &index, &trailing))
		return -1;
	return StopAtOrBefore(_Given(index));
}

int32 LineLayout::StopAtOrBefore(int32 offset) const
{
	offset = std::clamp(offset, 0, fLength);
	auto after = std::upper_bound(fStops.begin(), fStops.end(), offset);
	return after == fStops.begin() ? 0 : *(after - 1);
}

int32 LineLayout::NextStop(int32 offset) const
{
	return _After(fStops, offset, fLength);
}

int32 LineLayout::PreviousStop(int32 offset) const
{
	return _Before(fStops, offset, 0);
}

int32 LineLayout::NextWordEnd(int32 offset) const
{
	return _After(fWordEnds, offset, fLength);
}

int32 LineLayout::PreviousWordStart(int32 offset) const
{
	return _Before(fWordStarts, offset, 0);
}

int32 LineLayout::_After(const std::vector<int32>& stops, int32 offset, int32 none)
{
	// The result is strictly greater, so a caret on a stop moves on: among 0, 1, 4 an offset of 1
	// gives 4. Past the last entry the caller's fallback is returned.
	auto after = std::upper_bound(stops.begin(), stops.end(), offset);
	return after == stops.end() ? none : *after;
}

int32 LineLayout::_Before(const std::vector<int32>& stops, int32 offset, int32 none)
{
	// lower_bound finds the first entry not below offset, so the one before it is strictly
	// smaller: among 0, 1, 4 an offset of 4 gives 1, and 0 gives the fallback.
	auto before = std::lower_bound(stops.begin(), stops.end(), offset);
	return before == stops.begin() ? none : *(before - 1);
}

}  // namespace BPrivate
