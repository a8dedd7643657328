#ifndef _CLV_HEADER_VIEW_H
#define _CLV_HEADER_VIEW_H

// The header above a ColumnListView's rows: a cell per column, in display
// order, drawn by the control painter, and the mouse on it. A click sorts
// (the list decides how), a drag of a cell moves its column as the pointer
// passes the neighbours' middles, and a press within kGrip pixels of a
// column's right border drags the border.
//
// Ownership: a child of the list's container. Thread: the window's.

#include <string>
#include <vector>

#include <View.h>

class ColumnListView;

namespace BPrivate {

class CLVHeaderView : public BView
{
public:
	// How near a column's right border a press grabs it, on either side.
	static constexpr float kGrip = 2;
	// How far a pressed cell must be dragged before its column moves.
	static constexpr float kDragThreshold = 4;

	CLVHeaderView(BRect frame, ColumnListView* list, const BFont* font);

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void MessageReceived(BMessage* message) override;
	// The columns scroll sideways: the rows follow.
	void ScrollTo(BPoint where) override;
	using BView::ScrollTo;

	// The column (by index) whose right border a press at x grabs, or -1;
	// x in the header's coordinates.
	int32 ResizeGripAt(float x) const;
	// The column under x, or -1.
	int32 ColumnAt(float x) const;
	// The column's label as the header shows it: cut to fit when the
	// column asks for it.
	const char* ShownLabel(int32 column);
	// The column's label must be cut again.
	void ForgetLabel(int32 column);

private:
	enum Mode { kIdle, kPressing, kMoving, kResizing };

	void _DragTo(float x);
	bool _Movable(int32 column) const;
	bool _Resizable(int32 column) const;
	void _InvalidateColumn(int32 column);

	ColumnListView* fList;
	Mode fMode;
	int32 fColumn;
	float fStartX;
	float fStartWidth;
	bool fShift;
	// The cut labels, by column index, and the widths they were cut for.
	std::vector<std::string> fLabels;
	std::vector<float> fLabelWidths;
};

}  // namespace BPrivate

#endif  // _CLV_HEADER_VIEW_H
