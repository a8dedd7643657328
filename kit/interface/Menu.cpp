// BMenu: its items, their layout and drawing, and the highlight that the
// menu tracker moves.

#include <Menu.h>

#include <ControlPainter.h>
#include <Log.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <SeparatorItem.h>

#include <algorithm>
#include <cstring>

#include "MenuPopup.h"
#include "MenuTracker.h"

BMenu::BMenu(const char* name, menu_layout layout)
    : BMenu(BRect(0, 0, 0, 0), name, B_FOLLOW_NONE, B_WILL_DRAW, layout, true)
{
}

BMenu::BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout,
             bool resizeToFit)
    : BView(frame, name, resizingMode, flags),
      fLayout(layout),
      fResizeToFit(resizeToFit),
      fEnabled(true),
      fSelected(-1),
      fSuperitem(NULL),
      fPopup(NULL),
      fTracker(NULL)
{
	SetViewColor(ControlPainter::Default().PanelColor());
	SetLowColor(ControlPainter::Default().PanelColor());
}

BMenu::~BMenu()
{
	// An open menu that goes is forgotten by its tracker first.
	if (fTracker != NULL)
		fTracker->MenuDeleted(this);
	for (BMenuItem* item : fItems) {
		// Clearing the link first keeps the item's destructor from calling RemoveItem, which would
		// erase from fItems while this loop walks it.
		item->_SetMenu(NULL);
		delete item;
	}
}

void BMenu::AttachedToWindow()
{
	_Layout();
}

void BMenu::Draw(BRect updateRect)
{
	DrawBackground(updateRect);
	for (BMenuItem* item : fItems) {
		if (item->Frame().Intersects(updateRect))
			item->Draw();
	}
}

void BMenu::DrawBackground(BRect)
{
	const ControlPainter& painter = ControlPainter::Default();
	if (fLayout == B_ITEMS_IN_ROW)
		painter.DrawMenuBar(this, Bounds());
	else
		painter.DrawMenuFrame(this, Bounds());
}

void BMenu::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	// Item sizes depend on the font, so a new one lays out and redraws the whole menu.
	_ItemChanged(NULL, true);
}

void BMenu::Show()
{
	// Looks the tracker up through the bar, because fTracker is set only while this menu is open.
	if (BPrivate::MenuTracker* tracker = _Tracker())
		tracker->ShowMenu(this);
}

void BMenu::Hide()
{
	if (fTracker != NULL)
		fTracker->HideMenu(this);
}

bool BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}

bool BMenu::AddItem(BMenuItem* item, int32 index)
{
	// An index equal to CountItems() appends. On any refusal the item is untouched and still the
	// caller's.
	if (item == NULL || item->Menu() != NULL || index < 0 || index > CountItems())
		return false;
	fItems.insert(fItems.begin() + index, item);
	item->_SetMenu(this);
	// The highlight stays on its item: with item 2 selected, an insertion at 1 or 2 makes it 3.
	if (fSelected >= index)
		fSelected++;
	_ItemChanged(NULL, true);
	return true;
}

bool BMenu::AddItem(BMenu* submenu)
{
	return AddItem(submenu, CountItems());
}

bool BMenu::AddItem(BMenu* submenu, int32 index)
{
	// Checked before the title item is made, because that constructor overwrites fSuperitem and
	// would cut the submenu off from the title it already has.
	if (submenu == NULL || submenu->fSuperitem != NULL || submenu == this)
		return false;
	auto* item = new BMenuItem(submenu);
	if (AddItem(item, index))
		return true;
	// The item gives the menu back rather than delete it.
	item->fSubmenu = NULL;
	// With this link cleared, the submenu passes the check above when it is added again.
	submenu->fSuperitem = NULL;
	delete item;
	return false;
}

bool BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem);
}

bool BMenu::RemoveItem(BMenuItem* item)
{
	// An item of another menu has index -1 here, which the other overload answers with NULL, so
	// nothing changes.
	return RemoveItem(IndexOf(item)) != NULL;
}

BMenuItem* BMenu::RemoveItem(int32 index)
{
	BMenuItem* item = ItemAt(index);
	if (item == NULL)
		return NULL;
	// The tracker is told while the item is still in the list and still points to this menu.
	if (BPrivate::MenuTracker* tracker = _Tracker())
		tracker->ItemRemoved(this, item);
	fItems.erase(fItems.begin() + index);
	item->_SetMenu(NULL);
	// Set directly instead of through _Select, since the old index no longer names the same item.
	// The full redraw below covers the change.
	if (fSelected == index)
		fSelected = -1;
	else if (fSelected > index)
		fSelected--;
	_ItemChanged(NULL, true);
	return item;
}

bool BMenu::RemoveItem(BMenu* submenu)
{
	BMenuItem* item = RemoveItem(IndexOf(submenu));
	if (item == NULL)
		return false;
	// Unhooked before the delete, or the title item's destructor would delete the submenu that the
	// caller is to get back.
	item->fSubmenu = NULL;
	submenu->fSuperitem = NULL;
	delete item;
	return true;
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return NULL;
	return fItems[index];
}

BMenu* BMenu::SubmenuAt(int32 index) const
{
	BMenuItem* item = ItemAt(index);
	return item != NULL ? item->Submenu() : NULL;
}

int32 BMenu::IndexOf(const BMenuItem* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return found != fItems.end() && item != NULL ? (int32)(found - fItems.begin()) : -1;
}

int32 BMenu::IndexOf(const BMenu* submenu) const
{
	for (size_t i = 0; i < fItems.size(); i++) {
		if (submenu != NULL && fItems[i]->Submenu() == submenu)
			return (int32)i;
	}
	return -1;
}

BMenuItem* BMenu::FindItem(const char* label) const
{
	if (label == NULL)
		return NULL;
	// The search is depth first: an item's own label is compared, then its whole submenu, before
	// the next item here is looked at. A match deep in the first submenu therefore wins over a
	// later title.
	for (BMenuItem* item : fItems) {
		if (strcmp(item->Label(), label) == 0)
			return item;
		if (BMenuItem* found = item->Submenu() ? item->Submenu()->FindItem(label) : NULL)
			return found;
	}
	return NULL;
}

BMenuItem* BMenu::FindItem(uint32 command) const
{
	for (BMenuItem* item : fItems) {
		// An item without a message never matches, whatever command is asked for.
		if (item->Message() != NULL && item->Command() == command)
			return item;
		if (BMenuItem* found = item->Submenu() ? item->Submenu()->FindItem(command) : NULL)
			return found;
	}
	return NULL;
}

BMenuItem* BMenu::FindMarked() const
{
	for (BMenuItem* item : fItems) {
		if (item->IsMarked())
			return item;
	}
	return NULL;
}

status_t BMenu::SetTargetForItems(BHandler* target)
{
	status_t result = B_OK;
	for (BMenuItem* item : fItems) {
		// A title item passes the target down to its submenu and keeps its own. A failure does not
		// stop the loop; the first error is what the caller gets.
		status_t status = item->Submenu() != NULL ? item->Submenu()->SetTargetForItems(target)
		                                          : item->SetTarget(target);
		if (result == B_OK)
			result = status;
	}
	return result;
}

void BMenu::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	// The title item is greyed with its menu, so it is redrawn in the supermenu as well.
	if (fSuperitem != NULL)
		fSuperitem->_Changed(false);
	// A NULL item has index -1, which redraws the whole menu, as every item's look depends on this
	// state.
	_ItemChanged(NULL, false);
}

bool BMenu::IsEnabled() const
{
	BMenu* super = Supermenu();
	// Asks up the chain, so disabling one menu disables all the menus below it without touching
	// their own flags.
	return fEnabled && (super == NULL || super->IsEnabled());
}

BMenu* BMenu::Supermenu() const
{
	return fSuperitem != NULL ? fSuperitem->Menu() : NULL;
}

void BMenu::GetPreferredSize(float* width, float* height)
{
	// The size is read from the item frames, so they must be current first.
	_Layout();
	const ControlPainter& painter = ControlPainter::Default();
	float right = 0, bottom = 0;
	for (BMenuItem* item : fItems) {
		right = std::max(right, item->Frame().right);
		bottom = std::max(bottom, item->Frame().bottom);
	}
	if (fLayout == B_ITEMS_IN_ROW) {
		*width = right;
		*height = painter.MenuBarHeight(this) - 1;
		return;
	}
	// Sizes are one less than the pixel count. With an inset of 3 and items 100 wide, the items
	// end at 102 and the width is 105, which is 106 pixels: 3 + 100 + 3. An empty menu is just the
	// two insets, 5.
	float inset = painter.MenuFrameInset();
	*width = fItems.empty() ? 2 * inset - 1 : right + inset;
	*height = fItems.empty() ? 2 * inset - 1 : bottom + inset;
}

// Rows sit on the bar between its top and bottom lines, side by side;
// columns fill the pop-up's width inside its frame, one under the other.
void BMenu::_Layout()
{
	if (fLayout == B_ITEMS_IN_ROW) {
		float x = 0;
		// Starting at 1 and ending one short of the bounds leaves the bar's top and bottom lines
		// free: a height of 19 gives items from 1 to 18.
		float bottom = std::max(Bounds().Height() - 1, 1.0f);
		for (BMenuItem* item : fItems) {
			float width = 0, height = 0;
			item->GetContentSize(&width, &height);
			item->_SetFrame(BRect(x, 1, x + width - 1, std::max(bottom, height)));
			x += width;
		}
		return;
	}
	float inset = ControlPainter::Default().MenuFrameInset();
	// Two passes, because no item can be given its width until the widest is known. The first pass
	// parks each height in the item's frame: 16 is stored as 0 to 15, and the second reads it back
	// as 15 + 1.
	float widest = 0;
	for (BMenuItem* item : fItems) {
		float width = 0, height = 0;
		item->GetContentSize(&width, &height);
		widest = std::max(widest, width);
		item->_SetFrame(BRect(0, 0, 0, height - 1));
	}
	float y = inset;
	for (BMenuItem* item : fItems) {
		float height = item->Frame().Height() + 1;
		item->_SetFrame(BRect(inset, y, inset + widest - 1, y + height - 1));
		y += height;
	}
}

// Answers a change of one item, or of the whole menu when item is NULL. If sizes may have changed,
// everything is laid out again, and then the tracker adjusts an open pop-up or a bar fits itself.
// A closed menu only gets new frames.
void BMenu::_ItemChanged(BMenuItem* item, bool sizeChanged)
{
	if (!sizeChanged) {
		_InvalidateItem(IndexOf(item));
		return;
	}
	_Layout();
	if (fTracker != NULL)
		fTracker->MenuResized(this);
	else if (BMenuBar* bar = dynamic_cast<BMenuBar*>(this))
		bar->_FitToItems();
	_InvalidateItem(-1);
}

// index -1 invalidates the whole menu.
void BMenu::_InvalidateItem(int32 index)
{
	BMenuItem* item = ItemAt(index);
	BRect rect = item != NULL ? item->Frame() : Bounds();
	// While the menu is open its picture belongs to the pop-up, so the damage is collected there
	// and not by the view.
	if (fPopup != NULL)
		fPopup->Invalidate(rect);
	else
		Invalidate(rect);
}

void BMenu::_Select(int32 index)
{
	// Any index without an item means no highlight, so callers may pass one that is out of range.
	if (ItemAt(index) == NULL)
		index = -1;
	if (index == fSelected)
		return;
	int32 old = fSelected;
	fSelected = index;
	// Only the two items whose look changes are redrawn.
	if (old >= 0)
		_InvalidateItem(old);
	if (index >= 0)
		_InvalidateItem(index);
}

int32 BMenu::_ItemAt(BPoint where) const
{
	// Disabled items are reported like any other, so a caller that wants to choose the item must
	// check it.
	for (size_t i = 0; i < fItems.size(); i++) {
		if (fItems[i]->Frame().Contains(where))
			return (int32)i;
	}
	return -1;
}

BMenuBar* BMenu::_Bar() const
{
	// Climbs to the topmost menu. The cast gives NULL when that is not a bar, as for a submenu
	// whose top menu was never added to one.
	const BMenu* menu = this;
	while (menu->Supermenu() != NULL)
		menu = menu->Supermenu();
	return dynamic_cast<BMenuBar*>(const_cast<BMenu*>(menu));
}

BPrivate::MenuTracker* BMenu::_Tracker() const
{
	// This is the bar's own fTracker, which hides the BMenu member of that name and exists even
	// while no menu is open.
	BMenuBar* bar = _Bar();
	return bar != NULL ? bar->fTracker.get() : NULL;
}
