/*
 * Turns the display's pixel rectangles into inclusive frames; validity and colour space both
 * follow from Frame().
 */
#include <Screen.h>

#include <DisplayBackend.h>
#include <Window.h>

#include "WindowLink.h"

namespace {

BRect frame_of(const display::PixelRect& pixels)
{
	if (pixels.width <= 0 || pixels.height <= 0)
		return BRect();
	// The last pixel, not the one after: x 100 and width 800 give right 899.
	return BRect(pixels.x, pixels.y, pixels.x + pixels.width - 1, pixels.y + pixels.height - 1);
}

}  // namespace

BScreen::BScreen(screen_id id) : fWindow(NULL), fID(id) {}

BScreen::BScreen(BWindow* window) : fWindow(window), fID(B_MAIN_SCREEN_ID) {}

bool BScreen::IsValid() const
{
	return Frame().IsValid();
}

BRect BScreen::Frame() const
{
	if (fWindow != NULL)
		return frame_of(fWindow->_ScreenPixels());
	// Without a window, any id but the main screen's gets the invalid rectangle.
	if (fID == B_MAIN_SCREEN_ID)
		return frame_of(display::Current().ScreenFrame(0));
	return BRect();
}

color_space BScreen::ColorSpace() const
{
	return IsValid() ? B_RGB32 : B_NO_COLOR_SPACE;
}
