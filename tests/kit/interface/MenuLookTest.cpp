// How menus look: a light grey bar with a white top and a darker bottom
// line, the open title and the highlighted item on a darker grey, a pop-up
// in a grey frame, greyed disabled items, a check mark, a shortcut and a
// submenu's arrow. A few pixels each; PNGs of the window and its pop-ups
// are written when a test fails.

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "MenuHarness.h"

using harness::Display;
using harness::Hex;

namespace {

constexpr uint32 kBarGrey = 0xd8d8d8;
constexpr uint32 kHighlight = 0x989898;
constexpr uint32 kFrame = 0x808080;

class MenuLookTest : public harness::MenuWindowTest
{
protected:
	// The darkest channel of any pixel in rect of a display window: text
	// and marks are near 0, a greyed label stays near its grey.
	int32 Darkest(display::WindowId id, BRect rect)
	{
		int32 darkest = 255;
		for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
			for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
				uint32 rgb = harness::RgbAt(id, x, y);
				darkest =
				    std::min<int32>(darkest, std::min({rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff}));
			}
		}
		return darkest;
	}

	BRect FrameOf(BMenuItem* item)
	{
		BRect frame;
		EXPECT_TRUE(fProbe->Run([&] { frame = item->Frame(); }));
		return frame;
	}

	// The part of an item left of its label, where a check mark goes.
	BRect MarkArea(BMenuItem* item)
	{
		BRect frame = FrameOf(item);
		return BRect(frame.left + 2, frame.top + 2, frame.left + 15, frame.bottom - 2);
	}

	// The right end of an item, where a shortcut or an arrow goes.
	BRect RightEnd(BMenuItem* item)
	{
		BRect frame = FrameOf(item);
		return BRect(frame.right - 22, frame.top + 2, frame.right - 2, frame.bottom - 2);
	}
};

}  // namespace

TEST_F(MenuLookTest, TheBarIsLightGreyAndTheOpenTitleDarker)
{
	harness::Menus m = AddMenus();
	Start();
	EXPECT_EQ(Hex(Pixel(300, 10)), Hex(kBarGrey)) << "the bar";
	EXPECT_EQ(Hex(Pixel(300, 0)), "ffffff") << "its top line";
	EXPECT_EQ(Hex(Pixel(300, 19)), Hex(kHighlight)) << "its bottom line";
	EXPECT_LT(Darkest(fId, FrameOf(Title(m.file))), 0x40) << "the title's label";

	ClickTitle(Title(m.file));
	Settle();
	BRect file = FrameOf(Title(m.file));
	BRect edit = FrameOf(Title(m.edit));
	EXPECT_EQ(Hex(Pixel((int32)file.left + 2, 10)), Hex(kHighlight)) << "the open title";
	EXPECT_EQ(Hex(Pixel((int32)edit.left + 2, 10)), Hex(kBarGrey)) << "the closed one";
}

TEST_F(MenuLookTest, AnOpenMenuShowsItsItemsInAFrame)
{
	harness::Menus m = AddMenus();
	Start();
	ClickTitle(Title(m.edit));
	display::WindowId popup = Popup();
	Display().InjectMouseMoved(popup, At(m.prefs));
	Settle();
	auto info = Display().Window(popup);
	ASSERT_TRUE(info.has_value());
	int32 right = info->frame.width - 1;
	EXPECT_EQ(Hex(PopupPixel(0, 0)), Hex(kFrame)) << "the frame";
	EXPECT_EQ(Hex(PopupPixel(right, 20)), Hex(kFrame));
	EXPECT_EQ(Hex(PopupPixel(1, 1)), "ffffff") << "its light inner edge";
	BRect prefs = FrameOf(m.prefs);
	BRect wrap = FrameOf(m.wrap);
	EXPECT_EQ(Hex(PopupPixel(right - 4, (int32)prefs.top + 1)), Hex(kHighlight))
	    << "the item under the pointer";
	EXPECT_EQ(Hex(PopupPixel(right - 4, (int32)wrap.top + 1)), Hex(kBarGrey)) << "another item";

	EXPECT_LT(Darkest(popup, FrameOf(m.prefs)), 0x40) << "an enabled label is black";
	EXPECT_GE(Darkest(popup, FrameOf(m.undo)), 0x70) << "a disabled one is greyed";
	EXPECT_LT(Darkest(popup, MarkArea(m.wrap)), 0x40) << "the marked item's check mark";
	EXPECT_EQ(Darkest(popup, MarkArea(m.prefs)), 0x98) << "no mark, only the highlight";
	EXPECT_LT(Darkest(popup, RightEnd(Title(m.colours))), 0x40) << "the submenu's arrow";
	BRect separator = FrameOf(m.edit->ItemAt(1));
	int32 middle = (int32)(separator.top + separator.Height() / 2);
	EXPECT_EQ(Hex(PopupPixel(20, middle)), Hex(kHighlight)) << "the separator's line";
	EXPECT_EQ(Hex(PopupPixel(20, middle + 1)), "ffffff");
}

TEST_F(MenuLookTest, AShortcutIsShownAtTheRightOfItsItem)
{
	harness::Menus m = AddMenus();
	Start();
	ClickTitle(Title(m.file));
	Settle();
	display::WindowId popup = Popup();
	EXPECT_LT(Darkest(popup, RightEnd(m.quit)), 0x40) << "Ctrl+Q";
	EXPECT_EQ(Darkest(popup, RightEnd(m.about)), 0xd8) << "no shortcut";
}
