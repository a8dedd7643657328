#ifndef _CLV_CONTAINER_VIEW_H
#define _CLV_CONTAINER_VIEW_H

// What a ColumnListView stands in: a scroll view whose inside holds the
// column header above the rows, with the border and the scroll bars around
// them where a BScrollView puts them. The list's constructor makes it and
// hands it back; the caller adds it to a parent view.
//
// The border is highlighted while the list has the keyboard focus in an
// active window: that is the list's focus mark.
//
// Ownership: it owns the list, the header and the bars (its children).
// Thread: as for BView.

#include <ScrollView.h>

class ColumnListView;

class CLVContainerView : public BScrollView
{
public:
	// frame of the list is that of the header and the rows together; the
	// container makes room for the border and the bars around it.
	CLVContainerView(ColumnListView* list, BView* header, uint32 resizingMode, uint32 flags,
	                 bool horizontal, bool vertical, bool corner, border_style border);
	~CLVContainerView() override;

	// The header and the rows keep their places inside the new border.
	void SetBorder(border_style border) override;

	ColumnListView* List() const { return fList; }
	bool HasCorner() const { return fCorner; }

private:
	void _PlaceHeaderAndRows();

	ColumnListView* fList;
	BView* fHeader;
	bool fCorner;
};

#endif  // _CLV_CONTAINER_VIEW_H
