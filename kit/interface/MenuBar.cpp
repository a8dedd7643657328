/*
 * Connects a menu laid out as a view of its window to the tracker that opens its menus. Presses
 * and StartMenuBar both end in the tracker's Start, while hiding or detaching the bar cancels
 * tracking first.
 */
#include <MenuBar.h>

#include <Window.h>

#include "MenuTracker.h"

BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode, menu_layout layout,
                   bool resizeToFit)
    : BMenu(frame, name, resizingMode, B_WILL_DRAW, layout, resizeToFit),
      fTracker(std::make_unique<BPrivate::MenuTracker>(this))
{
	_FitToItems();
}

// The tracker closes what is open while the menus still exist.
BMenuBar::~BMenuBar()
{
	fTracker.reset();
}

void BMenuBar::AttachedToWindow()
{
	BMenu::AttachedToWindow();
	_FitToItems();
	if (Window()->KeyMenuBar() == NULL)
		Window()->SetKeyMenuBar(this);
}

void BMenuBar::DetachedFromWindow()
{
	fTracker->Cancel();
	BMenu::DetachedFromWindow();
}

void BMenuBar::MouseDown(BPoint where)
{
	int32 index = _ItemAt(where);
	if (index >= 0 && !fTracker->IsTracking())
		fTracker->Start(index, false, true, false);
}

void BMenuBar::Show()
{
	BView::Show();
}

void BMenuBar::Hide()
{
	fTracker->Cancel();
	BView::Hide();
}

void BMenuBar::StartMenuBar(int32 menuIndex, bool sticky, bool showMenu, BRect*)
{
	fTracker->Start(menuIndex, sticky, showMenu, sticky);
}

void BMenuBar::_FitToItems()
{
	if (!ResizeToFit())
		return;
	float width = 0, height = 0;
	GetPreferredSize(&width, &height);
	// A row keeps the width its window gave it and fits only its height.
	if (Layout() == B_ITEMS_IN_ROW)
		width = Bounds().Width();
	if (width != Bounds().Width() || height != Bounds().Height())
		ResizeTo(width, height);
	// Needed after the resize, since the item frames in a row are derived from the bar's height.
	_Layout();
}
