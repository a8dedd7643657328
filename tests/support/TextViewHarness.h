#ifndef _TEXT_VIEW_HARNESS_H
#define _TEXT_VIEW_HARNESS_H

// Test support for text views: a white one-line text view of 200 x 22
// pixels at 10, 10 in a control window, its text rectangle inset by 3, with
// reads of its text and selection done in the window's thread, keys with
// their modifiers, and clicks at offsets. The caret does not blink unless a
// test asks for it, so pixel checks never race a blink.

#include <TextLayout.h>
#include <TextView.h>
#include <Window.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CaretBlinker.h"
#include "support/ControlHarness.h"

namespace harness {

// Ctrl as the desktop reports it: the command key too.
constexpr uint32 kCtrl = B_CONTROL_KEY | B_COMMAND_KEY;

inline std::string KeyByte(char byte)
{
	return std::string(1, byte);
}

using Selection = std::pair<int32, int32>;

// A blink never comes within a test unless it sets a shorter time.
constexpr bigtime_t kNoBlink = 3600LL * 1000 * 1000;

// The pixels of a window rectangle as 0xRRGGBB, row by row.
inline std::vector<uint32> PixelsIn(display::WindowId id, BRect rect)
{
	std::vector<uint32> pixels;
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++)
			pixels.push_back(RgbAt(id, x, y));
	}
	return pixels;
}

// How many pixels of two pictures of the same size differ by more than
// antialiasing may: a text painted by Cairo and again from its cached
// coverage can differ by a few levels at a glyph's edge.
inline int Differing(const std::vector<uint32>& first, const std::vector<uint32>& second)
{
	int count = 0;
	for (size_t i = 0; i < first.size() && i < second.size(); i++) {
		for (int shift = 0; shift < 24; shift += 8) {
			int difference = (int)((first[i] >> shift) & 0xff) - (int)((second[i] >> shift) & 0xff);
			if (std::abs(difference) > 24) {
				count++;
				break;
			}
		}
	}
	return count + (int)(first.size() > second.size() ? first.size() - second.size()
	                                                  : second.size() - first.size());
}

class TextViewWindowTest : public ControlWindowTest
{
protected:
	static constexpr BRect kFrame = BRect(10, 10, 209, 31);
	static constexpr BRect kTextRect = BRect(3, 3, 196, 18);

	void SetUp() override
	{
		ControlWindowTest::SetUp();
		BPrivate::CaretBlinker::SetInterval(kNoBlink);
		fView = new BTextView(kFrame, "text", kTextRect, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		                      B_WILL_DRAW | B_NAVIGABLE);
		fView->SetViewColor(255, 255, 255);
		fWindow->AddChild(fView);
	}

	// Shows the window active with the view focused.
	void StartFocused()
	{
		Start();
		Activate();
		ASSERT_TRUE(fProbe->Run([&] { fView->MakeFocus(); }));
		Settle();
	}

	void SetText(const std::string& text, int32 start, int32 end)
	{
		ASSERT_TRUE(fProbe->Run([&] {
			fView->SetText(text.data(), (int32)text.size());
			fView->Select(start, end);
		}));
	}

	std::string Text()
	{
		std::string text;
		EXPECT_TRUE(fProbe->Run([&] { text = fView->Text(); }));
		return text;
	}

	Selection GetSelection()
	{
		Selection selection(-1, -1);
		EXPECT_TRUE(fProbe->Run([&] { fView->GetSelection(&selection.first, &selection.second); }));
		return selection;
	}

	void Type(const std::string& text)
	{
		Display().InjectText(fId, text);
		EXPECT_TRUE(fProbe->Sync());
	}

	// Where the caret for offset stands, in window coordinates: its x, at
	// the middle of the line.
	BPoint CaretPoint(int32 offset)
	{
		BPoint point;
		EXPECT_TRUE(fProbe->Run([&] {
			float height = 0;
			point = fView->ConvertToWindow(fView->PointAt(offset, &height));
			point.y += std::floor(height / 2);
		}));
		return point;
	}

	// The text rectangle in window coordinates.
	BRect TextRectInWindow()
	{
		BRect rect;
		EXPECT_TRUE(fProbe->Run([&] { rect = fView->ConvertToWindow(fView->TextRect()); }));
		return rect;
	}

	// The line's height in the view's font.
	float LineHeight()
	{
		font_height height;
		be_plain_font->GetHeight(&height);
		return height.ascent + height.descent;
	}

	void Press(BPoint where, int32 clicks = 1, uint32 modifiers = 0)
	{
		Display().InjectMouseDown(fId, where, B_PRIMARY_MOUSE_BUTTON, clicks, modifiers);
	}

	void Release(BPoint where)
	{
		Display().InjectMouseUp(fId, where);
		EXPECT_TRUE(fProbe->Sync());
	}

	// Dark pixels (text, caret) in a window rectangle.
	int Ink(BRect rect)
	{
		int count = 0;
		for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
			for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++)
				count += (Pixel(x, y) & 0xff) < 0x80;
		}
		return count;
	}

	int Differing(BRect a, BRect b)
	{
		return harness::Differing(PixelsIn(fId, a), PixelsIn(fId, b));
	}

	BTextView* fView = NULL;
};

}  // namespace harness

#endif  // _TEXT_VIEW_HARNESS_H
