#ifndef _CLV_CELL_PAINTER_H
#define _CLV_CELL_PAINTER_H

// How every row of a list draws a cell's text, whether the list keeps the
// row or the row is a CLVEasyItem: 2 pixels in from the cell's left (or
// right) edge, centred up and down, in the owner's font and colours.
//
// Thread: the owner's window's.

#include <string_view>

#include <Font.h>
#include <Rect.h>

class BView;

namespace BPrivate {

class CLVCellPainter
{
public:
	static void Draw(BView* owner, BRect cell, std::string_view shown, bool rightJustify);
	// What a cell that is not cut shows of its text: only the characters
	// its width could show, from the start, or from the end when it stands
	// against the right edge.
	static std::string_view Uncut(const BFont& font, BRect cell, std::string_view text,
	                              bool rightJustify);
};

}  // namespace BPrivate

#endif  // _CLV_CELL_PAINTER_H
