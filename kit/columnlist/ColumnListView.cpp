// ColumnListView: construction, columns, the view hooks, focus and the
// scroll bars.

#include <ColumnListView.h>

#include <AppDefs.h>
#include <CLVContainerView.h>
#include <ControlPainter.h>
#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "CLVHeaderView.h"
#include "CLVRowSorter.h"
#include "CLVRowStore.h"
#include "CLVSortKeys.h"
#include "CLVTruncationCache.h"

using BPrivate::CLVHeaderView;

namespace {

// Asks the list, in its window's thread, to bring its bars up to date once
// a batch of added rows is in.
constexpr uint32 kMsgUpdateBars = '_cUB';
// The horizontal bar's small step, in pixels.
constexpr float kColumnStep = 10;
// Around the label font's ascent and descent.
constexpr float kHeaderPadding = 4;

}  // namespace

// The header is made before the container, which takes it as an argument. The container's flags
// leave out B_NAVIGABLE, so keyboard navigation does not stop at it as well as at the list.
ColumnListView::ColumnListView(BRect frame, CLVContainerView** containerView, const char* name,
                               uint32 resizingMode, uint32 flags, list_view_type type,
                               bool hierarchical, bool horizontal, bool vertical,
                               bool scrollViewCorner, border_style border, const BFont* labelFont)
    : BView(frame, name, B_FOLLOW_ALL_SIDES, flags),
      fContainer(NULL),
      fHeader(NULL),
      fLabelFont(labelFont != NULL ? *labelFont : *be_plain_font),
      fHeaderHeight(HeaderHeightFor(&fLabelFont)),
      fLineHeight(0),
      fListType(type),
      fHierarchical(hierarchical),
      fStore(new BPrivate::CLVRowStore),
      fRowMinHeight(0),
      fDrawnRow(-1),
      fFirstRow(0),
      fSelected(-1),
      fTrackingMouse(false),
      fCompare(NULL),
      fSortKeys(new BPrivate::CLVSortKeys),
      fSorter(new BPrivate::CLVRowSorter),
      fSorted(true),
      fCuts(new BPrivate::CLVTruncationCache),
      fBarUpdatePending(false)
{
	SetViewColor(ControlPainter::Default().ListColor());
	_UpdateLineHeight();
	// A BRect includes both its edges, so a bottom of fHeaderHeight - 1 makes the header
	// fHeaderHeight pixels high.
	fHeader = new CLVHeaderView(BRect(0, 0, frame.Width(), fHeaderHeight - 1), this, &fLabelFont);
	fContainer = new CLVContainerView(this, fHeader, resizingMode, flags & ~B_NAVIGABLE, horizontal,
	                                  vertical, scrollViewCorner, border);
	if (containerView != NULL)
		*containerView = fContainer;
}

ColumnListView::~ColumnListView()
{
	// The list owns its columns. Each one's parent is cleared first, so a column being deleted no
	// longer points to a list that is going away.
	for (CLVColumn* column : fColumns) {
		column->fParent = NULL;
		delete column;
	}
}

float ColumnListView::HeaderHeightFor(const BFont* labelFont)
{
	font_height height;
	(labelFont != NULL ? labelFont : be_plain_font)->GetHeight(&height);
	// Ascent and descent are rounded up separately: 9.3 and 2.4 give 10 + 3 + 4 = 17.
	return std::ceil(height.ascent) + std::ceil(height.descent) + kHeaderPadding;
}

BView* ColumnListView::HeaderView() const
{
	return fHeader;
}

void ColumnListView::AttachedToWindow()
{
	_UpdateLineHeight();
	_UpdateScrollBars();
	_UpdateFocusMark();
}

void ColumnListView::FrameResized(float, float)
{
	// A taller view shows more rows, so the last row allowed at the top may now come before
	// fFirstRow. It is pulled back before the bars are updated, because they take their value from
	// it.
	int32 last = LastFirstRow();
	if (fFirstRow > last) {
		fFirstRow = last;
		Invalidate();
	}
	_UpdateScrollBars();
}

void ColumnListView::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	_UpdateLineHeight();
	// Cuts measured in the old font would otherwise still match their texts and be drawn again.
	fCuts->Clear();
	Invalidate();
	_ScheduleBarUpdate();
}

void ColumnListView::_UpdateLineHeight()
{
	font_height height;
	GetFontHeight(&height);
	// The sum is rounded, not each part, and the result is at least one pixel even if the font
	// reports no height.
	fLineHeight = std::max(1.0f, std::ceil(height.ascent + height.descent + height.leading));
}

void ColumnListView::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	_UpdateFocusMark();
}

void ColumnListView::WindowActivated(bool)
{
	_UpdateFocusMark();
}

void ColumnListView::_UpdateFocusMark()
{
	// A view outside a window has no activation to ask for, so the window is checked first.
	bool shown = IsFocus() && Window() != NULL && Window()->IsActive();
	fContainer->SetBorderHighlighted(shown);
}

// The wheel turns the rows; turned sideways it scrolls the columns too.
void ColumnListView::MessageReceived(BMessage* message)
{
	if (message->what == kMsgUpdateBars) {
		_FlushBarUpdate();
		return;
	}
	BView::MessageReceived(message);
	float dx = 0;
	// The horizontal bar belongs to the header, so the base class does not find it on this view
	// and the message is passed on by hand.
	BScrollBar* columns = fHeader->ScrollBar(B_HORIZONTAL);
	if (message->what == B_MOUSE_WHEEL_CHANGED && columns != NULL &&
	    message->FindFloat("be:wheel_delta_x", &dx) == B_OK && dx != 0)
		columns->MessageReceived(message);
}

// The rows follow the vertical bar's value as a row index; the columns
// scroll by pixels, through the header, which holds the horizontal bar.
void ColumnListView::ScrollTo(BPoint where)
{
	float x = std::isnan(where.x) ? 0 : std::max(0.0f, std::round(where.x));
	if (x != Bounds().left)
		fHeader->ScrollTo(BPoint(x, 0));
	// Converting NaN or a float beyond the int32 range to an integer is undefined, so both are
	// ruled out here. INT32_MAX itself rounds up to 2^31 as a float, one too many; half of it is
	// 2^30, which fits. The fraction is then dropped: 2.9 means row 2.
	float row = std::isnan(where.y) ? 0 : std::clamp(where.y, 0.0f, (float)INT32_MAX / 2);
	ScrollToRow((int32)row);
}

void ColumnListView::_ScrollColumnsTo(float x)
{
	// The base class is called by name because this class's ScrollTo would send x back to the
	// header and read y as a row index.
	if (x != Bounds().left)
		BView::ScrollTo(BPoint(x, Bounds().top));
}

// Columns.

bool ColumnListView::AddColumn(CLVColumn* column)
{
	// A column belongs to one list at a time. On false the list has not taken it, and it stays the
	// caller's.
	if (column == NULL || column->fParent != NULL)
		return false;
	column->fParent = this;
	// The size is read before the column is appended, so it is the new column's index: the third
	// column gets 2 and is shown last.
	fDisplayOrder.push_back((int32)fColumns.size());
	fColumns.push_back(column);
	fHeader->Invalidate();
	_ColumnCellFlagsChanged();
	_ScheduleBarUpdate();
	return true;
}

// The store learns which cells to share for the rows it stores next.
void ColumnListView::_ColumnCellFlagsChanged()
{
	std::vector<bool> shared;
	for (const CLVColumn* column : fColumns)
		shared.push_back((column->CellFlags() & CLV_CELL_SHARED) != 0);
	fStore->ShareCells(shared);
	// The flags also decide how stored cells are justified and cut, so the rows already in view
	// are drawn again.
	Invalidate();
}

CLVColumn* ColumnListView::ColumnAt(int32 index) const
{
	return index >= 0 && index < CountColumns() ? fColumns[index] : NULL;
}

int32 ColumnListView::IndexOfColumn(const CLVColumn* column) const
{
	auto found = std::find(fColumns.begin(), fColumns.end(), column);
	return found == fColumns.end() ? -1 : (int32)(found - fColumns.begin());
}

bool ColumnListView::SetDisplayOrder(const int32* order)
{
	if (order == NULL)
		return false;
	// The caller must pass CountColumns() values. They are accepted only as a permutation of the
	// column indexes, since drawing uses them as indexes unchecked: {2, 0, 1} sorts to 0, 1, 2 and
	// passes, while {0, 0, 2} fails at position 1. A refused order changes nothing.
	std::vector<int32> wanted(order, order + CountColumns());
	std::vector<int32> sorted = wanted;
	std::sort(sorted.begin(), sorted.end());
	for (int32 i = 0; i < CountColumns(); i++) {
		if (sorted[i] != i)
			return false;
	}
	fDisplayOrder = wanted;
	fHeader->Invalidate();
	Invalidate();
	return true;
}

void ColumnListView::GetDisplayOrder(int32* order) const
{
	// The caller's array needs room for one value per column.
	if (order != NULL)
		std::copy(fDisplayOrder.begin(), fDisplayOrder.end(), order);
}

int32 ColumnListView::_DisplayPosition(int32 columnIndex) const
{
	auto found = std::find(fDisplayOrder.begin(), fDisplayOrder.end(), columnIndex);
	return found == fDisplayOrder.end() ? -1 : (int32)(found - fDisplayOrder.begin());
}

float ColumnListView::ColumnLeft(int32 index) const
{
	// Adds the widths of the columns shown before this one. With widths 50, 80 and 30 and display
	// order {2, 0, 1}, column 0 starts at 30. An index not in the order gives the total width.
	float left = 0;
	for (int32 shown : fDisplayOrder) {
		if (shown == index)
			return left;
		left += fColumns[shown]->Width();
	}
	return left;
}

float ColumnListView::ColumnsWidth() const
{
	float width = 0;
	for (const CLVColumn* column : fColumns)
		width += column->Width();
	return width;
}

// The scroll bars.

void ColumnListView::_ScheduleBarUpdate()
{
	if (fBarUpdatePending)
		return;
	// While this is set, further requests return at once, so a batch of added rows posts one
	// message. _UpdateScrollBars clears it. If posting fails, the update is made right away, as
	// the flag would otherwise stay set and block later requests.
	fBarUpdatePending = true;
	// A list in no window brings its bars up to date when it joins one.
	if (Window() != NULL && Window()->PostMessage(kMsgUpdateBars, this) != B_OK)
		_FlushBarUpdate();
}

void ColumnListView::_FlushBarUpdate()
{
	// Another call, such as one from FrameResized, may have updated the bars before the message
	// arrived; then nothing is left to do.
	if (fBarUpdatePending)
		_UpdateScrollBars();
}

void ColumnListView::_UpdateScrollBars()
{
	fBarUpdatePending = false;
	if (BScrollBar* bar = ScrollBar(B_VERTICAL)) {
		int32 page = CountFullyVisibleRows();
		// The range comes before the value, because BScrollBar limits a value to its current
		// range.
		bar->SetRange(0, (float)LastFirstRow());
		// An empty list counts as wholly shown, which also avoids dividing by zero. With 20 of 100
		// rows in view the proportion is 0.2.
		bar->SetProportion(fOrder.empty() ? 1 : std::min(1.0, (double)page / CountItems()));
		// A page step keeps one row of the previous page in view, but moves at least one row.
		bar->SetSteps(1, (float)std::max(1, page - 1));
		bar->SetValue((float)fFirstRow);
	}
	if (BScrollBar* bar = fHeader->ScrollBar(B_HORIZONTAL)) {
		// A BRect's width is one less than its pixels. For 300 pixels shown of 500, the range ends
		// at 200, the proportion is 0.6 and the large step is 290.
		float shown = Bounds().Width() + 1;
		float total = ColumnsWidth();
		bar->SetRange(0, std::max(0.0f, total - shown));
		bar->SetProportion(total <= 0 ? 1 : std::min(1.0f, shown / total));
		bar->SetSteps(kColumnStep, std::max(kColumnStep, shown - kColumnStep));
	}
}
