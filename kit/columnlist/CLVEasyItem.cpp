/*
 * Gives a row plain text cells. SetColumnContent stores text and flags in fTexts; DrawItemColumn
 * reads them back, cuts the text if asked, and places it; CompareItems orders two rows by the
 * stored, uncut texts.
 */
#include <CLVEasyItem.h>

#include <ColumnListView.h>
#include <ControlPainter.h>
#include <View.h>

#include <strings.h>
#include <cmath>
#include <cstring>

#include "CLVTruncationCache.h"

using BPrivate::CLVCellTexts;

CLVEasyItem::CLVEasyItem(uint32 level, bool superitem, bool expanded, float minHeight)
    : CLVListItem(level, superitem, expanded, minHeight)
{
	fIsEasyItem = true;
}

CLVEasyItem::~CLVEasyItem() = default;

void CLVEasyItem::SetColumnContent(int32 columnIndex, const char* text, bool truncate,
                                   bool rightJustify)
{
	uint8 flags =
	    (truncate ? CLVCellTexts::kTruncate : 0) | (rightJustify ? CLVCellTexts::kRightJustify : 0);
	// Only a cell out of range or a failed allocation is refused; the cell
	// then keeps what it had.
	(void)fTexts.Set(columnIndex, text != NULL ? std::string_view(text) : std::string_view(),
	                 flags);
}

const char* CLVEasyItem::GetColumnContentText(int32 columnIndex) const
{
	// Points into the row's text block, so a later SetColumnContent, even for another cell, may
	// move or overwrite it.
	return fTexts.CString(columnIndex);
}

void CLVEasyItem::DrawItemColumn(BView* owner, BRect columnRect, int32 columnIndex, bool)
{
	const char* shown = fTexts.CString(columnIndex);
	if (shown == NULL)
		return;
	uint8 flags = fTexts.Flags(columnIndex);
	float inset = ControlPainter::Default().ColumnLabelInset();
	// Declared out here because shown may point into it until DrawString.
	std::string cut;
	if ((flags & CLVCellTexts::kTruncate) != 0) {
		if (auto* list = dynamic_cast<ColumnListView*>(owner)) {
			shown = list->FitCellText(this, columnIndex, shown);
		} else {
			BFont font;
			owner->GetFont(&font);
			// A BRect spans one pixel more than Width(): from 0 to 99 with an inset of 5, the text
			// gets 99 + 1 - 10 = 90.
			cut =
			    BPrivate::CLVTruncationCache::Cut(font, shown, columnRect.Width() + 1 - 2 * inset);
			shown = cut.c_str();
		}
	}
	font_height height;
	owner->GetFontHeight(&height);
	float x = columnRect.left + inset;
	// Measured after cutting, so the text that is really drawn ends at the inset: right 99, inset
	// 5 and a string 40 wide give x = 55.
	if ((flags & CLVCellTexts::kRightJustify) != 0)
		x = std::floor(columnRect.right + 1 - inset - owner->StringWidth(shown));
	// Centres ascent plus descent, then goes down to the baseline: top 0, height 19, ascent 10 and
	// descent 3 give 3.5 + 10, floored to 13.
	float y =
	    std::floor(columnRect.top + (columnRect.Height() + 1 - height.ascent - height.descent) / 2 +
	               height.ascent);
	owner->DrawString(shown, BPoint(x, y));
}

int CLVEasyItem::CompareItems(const CLVListItem* item1, const CLVListItem* item2, int32 keyColumn)
{
	const CLVEasyItem* easy1 = item1 != NULL ? item1->AsEasyItem() : NULL;
	const CLVEasyItem* easy2 = item2 != NULL ? item2->AsEasyItem() : NULL;
	if (easy1 == NULL || easy2 == NULL)
		return 0;
	const char* text1 = easy1->GetColumnContentText(keyColumn);
	const char* text2 = easy2->GetColumnContentText(keyColumn);
	if (text1 == NULL || text2 == NULL)
		return 0;
	// Letter case does not count: "Beta" and "beta" compare as 0.
	return strcasecmp(text1, text2);
}
