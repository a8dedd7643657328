#ifndef _LINE_LAYOUT_H
#define _LINE_LAYOUT_H

// Pango's layout of one line of text in a font, and what editing asks of it:
// caret positions (Pango's cursor positions, so never inside a character or
// a cluster of combining marks), word boundaries, the caret's x for an
// offset and the offset for an x. Offsets are bytes of the text as given;
// bytes that are not UTF-8 are shown as U+FFFD, one character each, and the
// offsets are mapped between the two.
//
// Lifetime: its BTextLayout's. Thread: the one that made it, whose text
// engine's context it uses.

#include <string>
#include <vector>

#include <Font.h>
#include <SupportDefs.h>

typedef struct _PangoLayout PangoLayout;

namespace BPrivate {

class TextEngine;

class LineLayout
{
public:
	LineLayout(const BFont& font, const std::string& text);
	~LineLayout();

	LineLayout(const LineLayout&) = delete;
	LineLayout& operator=(const LineLayout&) = delete;

	bool MadeInThisThread() const;

	float Width() const { return fWidth; }
	// stop must be a caret position.
	float CaretX(int32 stop) const;
	int32 OffsetAt(float x) const;
	int32 CharacterAt(float x) const;

	// Caret positions, offsets clamped to the text first.
	int32 StopAtOrBefore(int32 offset) const;
	int32 NextStop(int32 offset) const;
	int32 PreviousStop(int32 offset) const;
	int32 NextWordEnd(int32 offset) const;
	int32 PreviousWordStart(int32 offset) const;

private:
	void _MapOffsets(const std::string& text);
	void _ReadBoundaries();
	void _ReadCaretPositions();
	int32 _Shown(int32 offset) const;
	int32 _Given(int32 shownOffset) const;
	// The index of the stop whose character lies under x, for fOrdered.
	size_t _StopUnder(float x) const;
	static int32 _After(const std::vector<int32>& stops, int32 offset, int32 none);
	static int32 _Before(const std::vector<int32>& stops, int32 offset, int32 none);

	TextEngine* fEngine;
	PangoLayout* fLayout;
	std::string fShown;
	int32 fLength;
	float fWidth;
	// Only for text that was not UTF-8: the shown offset of every given
	// byte offset, and the given offset of every shown character start.
	std::vector<int32> fShownOf;
	std::vector<int32> fGivenOf;
	// In given offsets, ascending.
	std::vector<int32> fStops;
	// The caret's x at each stop, read from the layout's clusters in one
	// pass; NaN for a stop inside a cluster (a ligature), which Pango
	// places by itself.
	std::vector<float> fStopX;
	// True when every stop's x is known and they rise left to right (no
	// right-to-left run): hit tests are then a binary search.
	bool fOrdered;
	std::vector<int32> fWordStarts;
	std::vector<int32> fWordEnds;
};

}  // namespace BPrivate

#endif  // _LINE_LAYOUT_H
