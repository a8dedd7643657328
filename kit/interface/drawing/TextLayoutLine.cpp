/*
 * Lays out one line of text with Pango and copies what caret movement needs into plain vectors, so
 * later queries can mostly do without Pango. The constructor does all the work in a fixed order:
 * make the text valid UTF-8, lay it out, collect the caret stops and word edges, then find an x
 * for each stop. Pango speaks in offsets of the shown text and callers in offsets of the given
 * text, so values crossing between them go through _Shown or _Given.
 */
#include "TextLayoutLine.h"

#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "TextEngine.h"

using BPrivate::TextEngine;

namespace {

// Three bytes long, which is why _MapOffsets reserves three shown bytes for each given one.
const char kReplacement[] = "\xef\xbf\xbd";

}  // namespace

BTextLayout::Line::Line(const BFont& font, const std::string& text)
    : length((int32)text.size()),
      width(0),
      ordered(false),
      fEngine(&TextEngine::Current()),
      fLayout(fEngine->NewLayout(font))
{
	_MapOffsets(text);
	pango_layout_set_text(fLayout, fShown.c_str(), (int)fShown.size());
	PangoRectangle logical;
	pango_layout_get_extents(fLayout, NULL, &logical);
	width = (float)logical.width / PANGO_SCALE;
	// Must run before _ReadCaretPositions, which sizes stopX from stops and searches them.
	_ReadBoundaries();
	_ReadCaretPositions();
}

BTextLayout::Line::~Line()
{
	g_object_unref(fLayout);
}

bool BTextLayout::Line::MadeInThisThread() const
{
	return fEngine == &TextEngine::Current();
}

// Valid runs are copied; each byte that is not UTF-8 becomes U+FFFD, as the
// text engine shows it.
void BTextLayout::Line::_MapOffsets(const std::string& text)
{
	const char* start = text.data();
	const char* end = start + text.size();
	const char* valid = NULL;
	// Both maps stay empty for valid text, and _Shown and _Given then return the offset unchanged.
	// A NUL byte inside the text counts as invalid here, so it is replaced too.
	if (g_utf8_validate(start, (gssize)text.size(), &valid)) {
		fShown = text;
		return;
	}
	// For the bytes 'a', 0xFF, 'b' the shown text is 5 bytes long, fShownOf becomes 0, 1, 4, 5 and
	// fGivenOf 0, 1, -1, -1, 2, 3. The -1 marks shown bytes inside a replacement character.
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

void BTextLayout::Line::_ReadBoundaries()
{
	int count = 0;
	const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(fLayout, &count);
	const char* text = fShown.c_str();
	const char* at = text;
	for (int i = 0; i < count; i++) {
		int32 given = _Given((int32)(at - text));
		if (attrs[i].is_cursor_position)
			stops.push_back(given);
		if (attrs[i].is_word_start)
			wordStarts.push_back(given);
		if (attrs[i].is_word_end)
			wordEnds.push_back(given);
		// Pango returns one attribute more than there are characters, for the end of the text;
		// there the pointer rests on the terminator.
		if (*at != '\0')
			at = g_utf8_next_char(at);
	}
	// The first and last stop are then 0 and length even for empty text, where one stop serves as
	// both.
	if (stops.empty() || stops.front() != 0)
		stops.insert(stops.begin(), 0);
	if (stops.back() != length)
		stops.push_back(length);
}

// A cluster's leading edge is its left side in left-to-right runs and its
// right side in right-to-left ones.
void BTextLayout::Line::_ReadCaretPositions()
{
	stopX.assign(stops.size(), std::numeric_limits<float>::quiet_NaN());
	bool leftToRight = true;
	PangoLayoutIter* iter = pango_layout_get_iter(fLayout);
	do {
		PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
		// In a do-while loop, continue still evaluates the condition, so the iterator moves on
		// past the line's end, which has no run.
		if (run == NULL)
			continue;
		PangoRectangle cluster;
		pango_layout_iter_get_cluster_extents(iter, NULL, &cluster);
		// Odd bidi levels are right-to-left.
		bool rightToLeft = run->item->analysis.level % 2 == 1;
		leftToRight = leftToRight && !rightToLeft;
		int edge = rightToLeft ? cluster.x + cluster.width : cluster.x;
		int32 given = _Given(pango_layout_iter_get_index(iter));
		auto stop = std::lower_bound(stops.begin(), stops.end(), given);
		if (stop != stops.end() && *stop == given)
			stopX[stop - stops.begin()] = (float)edge / PANGO_SCALE;
	} while (pango_layout_iter_next_cluster(iter));
	pango_layout_iter_free(iter);
	// No cluster starts at the end of the text, so its stop takes the line's width.
	stopX.back() = width;
	ordered = leftToRight;
	for (size_t i = 0; i < stopX.size() && ordered; i++)
		ordered = !std::isnan(stopX[i]) && (i == 0 || stopX[i] >= stopX[i - 1]);
}

int32 BTextLayout::Line::_Shown(int32 offset) const
{
	return fShownOf.empty() ? offset : fShownOf[offset];
}

int32 BTextLayout::Line::_Given(int32 shownOffset) const
{
	return fGivenOf.empty() ? shownOffset : fGivenOf[shownOffset];
}

float BTextLayout::Line::PangoCaretX(int32 stop) const
{
	PangoRectangle position;
	pango_layout_index_to_pos(fLayout, _Shown(stop), &position);
	return (float)position.x / PANGO_SCALE;
}

bool BTextLayout::Line::PangoHit(float x, int32* under, int32* nearest) const
{
	int index = 0;
	int trailing = 0;
	bool inside = pango_layout_xy_to_index(fLayout, (int)(x * PANGO_SCALE), 0, &index, &trailing);
	// trailing counts the characters of the cluster to step over when x
	// lies in its second half.
	const char* at = fShown.c_str() + index;
	// The step is in characters, not bytes, so it has to walk the UTF-8.
	if (trailing > 0)
		at = g_utf8_offset_to_pointer(at, trailing);
	*under = _Given(index);
	*nearest = _Given((int32)(at - fShown.c_str()));
	return inside;
}
