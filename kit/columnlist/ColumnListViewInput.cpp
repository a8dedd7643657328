// ColumnListView's input: selecting with the mouse, the navigation keys and
// copying the selected row.

#include <ColumnListView.h>

#include <CLVEasyItem.h>
#include <ClipboardText.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>

namespace {

int32 current_modifiers(BWindow* window)
{
	int32 modifiers = 0;
	BMessage* message = window != NULL ? window->CurrentMessage() : NULL;
	if (message == NULL || message->FindInt32("modifiers", &modifiers) != B_OK)
		modifiers = 0;
	return modifiers;
}

}  // namespace

// The row under the pointer is selected, and so is each row the pointer
// moves onto while the button is held.
void ColumnListView::MouseDown(BPoint where)
{
	int32 index = IndexOf(where);
	if (index < 0)
		return;
	_MoveSelection(index);
	fTrackingMouse = true;
	// Outside a real press there is no mouse to hold; the release still
	// ends the tracking.
	(void)SetMouseEventMask(B_POINTER_EVENTS);
}

void ColumnListView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fTrackingMouse)
		return;
	BRect bounds = Bounds();
	where.y = std::clamp(where.y, bounds.top, bounds.bottom);
	int32 index = IndexOf(where);
	if (index >= 0)
		_MoveSelection(index);
}

void ColumnListView::MouseUp(BPoint)
{
	fTrackingMouse = false;
}

void ColumnListView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && _HandleNavigationKey(bytes[0]))
		return;
	bool shortcut = (current_modifiers(Window()) & (B_COMMAND_KEY | B_CONTROL_KEY)) != 0;
	if (numBytes == 1 && shortcut && (bytes[0] == 'c' || bytes[0] == 'C')) {
		_CopySelection();
		return;
	}
	BView::KeyDown(bytes, numBytes);
}

// Without a selection, the keys that go down start at the first row in
// view and those that go up at the last one wholly in view.
bool ColumnListView::_HandleNavigationKey(char key)
{
	int32 count = CountItems();
	int32 page = std::max(1, CountFullyVisibleRows() - 1);
	int32 lastInView = std::min(count - 1, fFirstRow + CountFullyVisibleRows() - 1);
	bool none = fSelected < 0;
	int32 target;
	switch (key) {
		case B_UP_ARROW:
			target = none ? lastInView : fSelected - 1;
			break;
		case B_DOWN_ARROW:
			target = none ? fFirstRow : fSelected + 1;
			break;
		case B_PAGE_UP:
			target = none ? fFirstRow : fSelected - page;
			break;
		case B_PAGE_DOWN:
			target = none ? lastInView : fSelected + page;
			break;
		case B_HOME:
			target = 0;
			break;
		case B_END:
			target = count - 1;
			break;
		default:
			return false;
	}
	if (count > 0)
		_MoveSelection(std::clamp(target, 0, count - 1));
	return true;
}

void ColumnListView::_MoveSelection(int32 index)
{
	Select(index);
	ScrollToSelection();
}

std::string ColumnListView::SelectionText() const
{
	std::string text;
	const CLVListItem* item = ItemAt(fSelected);
	// A row that draws itself has no texts to give.
	if (fSelected < 0 || (item != NULL && item->AsEasyItem() == NULL))
		return text;
	for (size_t position = 0; position < fDisplayOrder.size(); position++) {
		if (position > 0)
			text += '\t';
		text += CellText(fSelected, fDisplayOrder[position]);
	}
	return text;
}

// Nothing selected leaves the clipboard as it was.
void ColumnListView::_CopySelection()
{
	if (fSelected >= 0)
		BPrivate::SetClipboardText(SelectionText());
}
