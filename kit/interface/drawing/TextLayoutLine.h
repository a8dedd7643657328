#ifndef _TEXT_LAYOUT_LINE_H
#define _TEXT_LAYOUT_LINE_H

// Pango's layout of one line of text in a font, read once for editing: its
// caret positions (Pango's cursor positions, so never inside a character or
// a cluster of combining marks), its word boundaries and the caret's x at
// each position. BTextLayout answers every caret query from these; Pango is
// asked again only where they do not tell (a caret inside a ligature, a hit
// test on a line that does not read left to right).
//
// Offsets are bytes of the text as given; bytes that are not UTF-8 are
// shown as U+FFFD, one character each, and the offsets are mapped between
// the two.
//
// Lifetime: its BTextLayout's. Thread: the one that made it, whose text
// engine's context it uses.

#include <TextLayout.h>

#include <string>
#include <vector>

typedef struct _PangoLayout PangoLayout;

namespace BPrivate {
class TextEngine;
}

struct BTextLayout::Line
{
	Line(const BFont& font, const std::string& text);
	~Line();

	Line(const Line&) = delete;
	Line& operator=(const Line&) = delete;

	bool MadeInThisThread() const;
	// Pango's caret x for a caret position.
	float PangoCaretX(int32 stop) const;
	// Pango's hit test at x: false when x lies outside the text. *under is
	// the offset of the character under x, *nearest the offset of the
	// character edge nearest to x; neither need be a caret position.
	bool PangoHit(float x, int32* under, int32* nearest) const;

	int32 length;
	float width;
	// In given offsets, ascending.
	std::vector<int32> stops;
	// The caret's x at each stop, read from the layout's clusters in one
	// pass; NaN for a stop inside a cluster (a ligature), which Pango
	// places by itself.
	std::vector<float> stopX;
	// True when every stop's x is known and they rise left to right (no
	// right-to-left run): hit tests are then a binary search.
	bool ordered;
	std::vector<int32> wordStarts;
	std::vector<int32> wordEnds;

private:
	void _MapOffsets(const std::string& text);
	void _ReadBoundaries();
	void _ReadCaretPositions();
	int32 _Shown(int32 offset) const;
	int32 _Given(int32 shownOffset) const;

	BPrivate::TextEngine* fEngine;
	PangoLayout* fLayout;
	std::string fShown;
	// Only for text that was not UTF-8: the shown offset of every given
	// byte offset, and the given offset of every shown character start.
	std::vector<int32> fShownOf;
	std::vector<int32> fGivenOf;
};

#endif  // _TEXT_LAYOUT_LINE_H
