#ifndef _CLV_EASY_ITEM_H
#define _CLV_EASY_ITEM_H

// A row that keeps one text per cell and draws it: 2 pixels in from the
// cell's left (or right) edge, centred up and down, and, when asked, cut to
// fit with "..." at a character boundary. The texts are copies, all kept in
// one block of memory per row.
//
// Ownership and thread: as for every CLVListItem.

#include <CLVListItem.h>

#include <string>
#include <string_view>

#include "CLVCellTexts.h"

class CLVEasyItem : public CLVListItem
{
public:
	CLVEasyItem(uint32 level = 0, bool superitem = false, bool expanded = false,
	            float minHeight = 0.0);
	~CLVEasyItem() override;

	// Copies text into the cell of column columnIndex; NULL or "" leaves it
	// empty, so the caller may reuse its buffer at once. With truncate a
	// text wider than the cell less 4 pixels is shown cut, the spaces
	// before the cut dropped and "..." appended; it is cut when it is first
	// drawn and, for a column with CLV_TELL_ITEMS_WIDTH, after a resize.
	// rightJustify puts it against the cell's right edge. Columns from 0
	// to 1023.
	void SetColumnContent(int32 columnIndex, const char* text, bool truncate = true,
	                      bool rightJustify = false);
	// The whole text of the cell, or NULL for an empty cell.
	const char* GetColumnContentText(int32 columnIndex) const;
	// The same with its length; "" for an empty cell.
	std::string_view ColumnContent(int32 columnIndex) const { return fTexts.Text(columnIndex); }

	void DrawItemColumn(BView* owner, BRect columnRect, int32 columnIndex, bool complete) override;

	// The list's comparison: when both rows are CLVEasyItems with text in
	// the key column, strcasecmp of the whole texts (so numbers and dates
	// compare as text: "10" before "9"); otherwise 0.
	static int CompareItems(const CLVListItem* item1, const CLVListItem* item2, int32 keyColumn);

private:
	// What the cell draws of its text; *cut holds it when made for the call.
	std::string_view _Shown(BView* owner, BRect columnRect, int32 columnIndex,
	                        std::string* cut) const;

	BPrivate::CLVCellTexts fTexts;
};

#endif  // _CLV_EASY_ITEM_H
