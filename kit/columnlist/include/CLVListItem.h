#ifndef _CLV_LIST_ITEM_H
#define _CLV_LIST_ITEM_H

// A row of a ColumnListView. A subclass draws its cells; CLVEasyItem is the
// ready one that keeps a text per cell.
//
// A row is at least its minimum height and one line of the list's font
// tall. The hierarchy fields (outline level, super-item, expanded) are kept
// for the row's owner; the list shows every row flat.
//
// Ownership: rows stay their maker's. A list holds pointers to them and
// never deletes one, not when it is emptied nor when it is destroyed.
// Thread: the list's window while the row is in a list.

#include <Rect.h>
#include <SupportDefs.h>

class BView;
class CLVEasyItem;

class CLVListItem
{
public:
	CLVListItem(uint32 level = 0, bool superitem = false, bool expanded = false,
	            float minHeight = 0.0);
	virtual ~CLVListItem();

	// Draws the cell of column columnIndex (the number it was added as) in
	// columnRect, in owner's coordinates, over the row's background, which
	// the list has filled (in its selection colour for the selected row),
	// with drawing clipped to the cell. complete is true when the whole row
	// is drawn.
	virtual void DrawItemColumn(BView* owner, BRect columnRect, int32 columnIndex,
	                            bool complete) = 0;

	uint32 OutlineLevel() const { return fLevel; }
	bool IsSuperItem() const { return fSuperItem; }
	bool IsExpanded() const { return fExpanded; }
	void SetExpanded(bool expanded) { fExpanded = expanded; }
	float MinHeight() const { return fMinHeight; }

	// The row as the CLVEasyItem it is, or NULL: what a dynamic_cast
	// gives, at no cost for a sort over a million rows.
	const CLVEasyItem* AsEasyItem() const;

private:
	friend class CLVEasyItem;

	float fMinHeight;
	uint32 fLevel;
	bool fSuperItem;
	bool fExpanded;
	bool fIsEasyItem;
};

// Compares two rows by the cell of column keyColumn: negative when item1
// comes first in ascending order, positive when item2 does, 0 when either
// may.
typedef int (*CLVCompareFuncPtr)(const CLVListItem* item1, const CLVListItem* item2,
                                 int32 keyColumn);

#endif  // _CLV_LIST_ITEM_H
