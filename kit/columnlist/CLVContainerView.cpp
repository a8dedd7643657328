#include <CLVContainerView.h>

#include <ColumnListView.h>
#include <ScrollBar.h>

CLVContainerView::CLVContainerView(ColumnListView* list, BView* header, uint32 resizingMode,
                                   uint32 flags, bool horizontal, bool vertical, bool corner,
                                   border_style border)
    : BScrollView(NULL, list, resizingMode, flags, horizontal, vertical, border),
      fList(list),
      fHeader(header),
      fCorner(corner)
{
	// The scroll view gave the list all of its inside; the header takes its
	// top.
	AddChild(header, list);
	_PlaceHeaderAndRows();
	// The rows' vertical bar counts rows; the columns scroll sideways by
	// pixels through the header, which takes the rows along.
	if (BScrollBar* bar = ScrollBar(B_HORIZONTAL))
		bar->SetTarget(header);
}

CLVContainerView::~CLVContainerView() = default;

void CLVContainerView::SetBorder(border_style border)
{
	if (border == Border())
		return;
	BScrollView::SetBorder(border);
	_PlaceHeaderAndRows();
}

// The list fills the inside; the header takes its top rows of pixels.
void CLVContainerView::_PlaceHeaderAndRows()
{
	BRect inside = fList->Frame();
	float height = fList->HeaderHeight();
	fHeader->MoveTo(inside.LeftTop());
	fHeader->ResizeTo(inside.Width(), height - 1);
	fList->MoveTo(inside.left, inside.top + height);
	fList->ResizeTo(inside.Width(), inside.Height() - height);
}
