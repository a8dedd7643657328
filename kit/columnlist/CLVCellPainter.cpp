#include "CLVCellPainter.h"

#include <ControlPainter.h>
#include <TextCap.h>
#include <View.h>

#include <cmath>

namespace BPrivate {

void CLVCellPainter::Draw(BView* owner, BRect cell, std::string_view shown, bool rightJustify)
{
	float inset = ControlPainter::Default().ColumnLabelInset();
	font_height height;
	owner->GetFontHeight(&height);
	float x = cell.left + inset;
	if (rightJustify)
		x = std::floor(cell.right + 1 - inset -
		               owner->StringWidth(shown.data(), (int32)shown.size()));
	float y = std::floor(cell.top + (cell.Height() + 1 - height.ascent - height.descent) / 2 +
	                     height.ascent);
	owner->DrawString(shown.data(), (int32)shown.size(), BPoint(x, y));
}

std::string_view CLVCellPainter::Uncut(const BFont& font, BRect cell, std::string_view text,
                                       bool rightJustify)
{
	size_t most = MostShownCharacters(font, cell.Width() + 1);
	return rightJustify ? TrailingCharacters(text, most) : LeadingCharacters(text, most);
}

}  // namespace BPrivate
