/*
 * Keeps a row's cell texts with their truncate and right-justify flags, draws them, and compares
 * two rows by one column. Drawing goes from DrawItemColumn through _Shown, which picks the part of
 * the text to paint, to the cell painter. A truncated cell is fitted by the list when the owner is
 * a ColumnListView, and cut here on each draw otherwise.
 */
#include <CLVEasyItem.h>

#include <ColumnListView.h>
#include <ControlPainter.h>
#include <View.h>

#include <strings.h>

#include "CLVCellPainter.h"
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
	return fTexts.CString(columnIndex);
}

void CLVEasyItem::DrawItemColumn(BView* owner, BRect columnRect, int32 columnIndex, bool)
{
	std::string_view text = fTexts.Text(columnIndex);
	if (text.empty())
		return;
	// Owns the shortened text that shown may point into, so it has to live until Draw returns.
	std::string cut;
	std::string_view shown = _Shown(owner, columnRect, columnIndex, &cut);
	bool right = (fTexts.Flags(columnIndex) & CLVCellTexts::kRightJustify) != 0;
	BPrivate::CLVCellPainter::Draw(owner, columnRect, shown, right);
}

// A cell not cut still draws only the characters its width could show: the
// start of its text, or the end when it stands at the right edge.
std::string_view CLVEasyItem::_Shown(BView* owner, BRect columnRect, int32 columnIndex,
                                     std::string* cut) const
{
	std::string_view text = fTexts.Text(columnIndex);
	uint8 flags = fTexts.Flags(columnIndex);
	auto* list = dynamic_cast<ColumnListView*>(owner);
	if ((flags & CLVCellTexts::kTruncate) != 0 && list != NULL)
		return list->FitCellText(this, columnIndex, text);
	BFont font;
	owner->GetFont(&font);
	if ((flags & CLVCellTexts::kTruncate) != 0) {
		// A BRect's right edge is inclusive, hence the + 1: from 0 to 99 Width() is 99 but 100
		// pixels are covered, and an inset of 5 on both sides leaves 90.
		float inset = ControlPainter::Default().ColumnLabelInset();
		*cut = BPrivate::CLVTruncationCache::Cut(font, text, columnRect.Width() + 1 - 2 * inset);
		return *cut;
	}
	return BPrivate::CLVCellPainter::Uncut(font, columnRect, text,
	                                       (flags & CLVCellTexts::kRightJustify) != 0);
}

// CLVRowSorter::Order recognises this function by its address and sorts by text ranks instead of
// calling it, so a change to the comparison must be matched there. Items that cannot be compared
// count as equal.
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
	return strcasecmp(text1, text2);
}
