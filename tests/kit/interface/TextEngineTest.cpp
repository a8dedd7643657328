// The text engines: one per thread, measuring alike in every thread; text
// redrawn from the cache looks as it did when first drawn; and windows
// drawing text at the same time each get their own text right.

#include <Font.h>
#include <View.h>
#include <Window.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/TextEngine.h"
#include "support/WindowHarness.h"

using BPrivate::TextEngine;
using harness::Display;

namespace {

const char* const kKerned = "AVATAR To WAVE 0123";

// Draws one text, black on white, at a position that need not be whole.
class TextAt : public BView
{
public:
	TextAt(BRect frame, const char* text, BPoint where)
	    : BView(frame, "text", B_FOLLOW_NONE, B_WILL_DRAW), fText(text), fWhere(where)
	{
		SetViewColor(make_color(255, 255, 255));
	}

	void Draw(BRect) override
	{
		SetHighColor(0, 0, 0);
		DrawString(fText.c_str(), fWhere);
	}

private:
	std::string fText;
	BPoint fWhere;
};

// The largest difference of any colour channel between two frames' pixels
// inside the first width x height pixels; -1 when the frames differ in size.
int LargestDifference(const display::Picture& a, const display::Picture& b, int32 width,
                      int32 height)
{
	if (a.width != b.width || a.height != b.height)
		return -1;
	int largest = 0;
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++) {
			uint32 p = a.pixels[(size_t)y * a.width + x];
			uint32 q = b.pixels[(size_t)y * b.width + x];
			for (int shift = 0; shift < 24; shift += 8)
				largest = std::max(
				    largest, std::abs((int)((p >> shift) & 0xff) - (int)((q >> shift) & 0xff)));
		}
	}
	return largest;
}

int InkedPixels(const display::Picture& frame, int32 width, int32 height)
{
	int inked = 0;
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++)
			inked += (frame.pixels[(size_t)y * frame.width + x] & 0xff) < 0x80;
	}
	return inked;
}

class TextRedrawTest : public harness::ShownWindowTest
{
};

}  // namespace

TEST(TextEngineTest, EveryThreadHasItsOwnEngineMeasuringAlike)
{
	const BFont& font = *be_plain_font;
	float width = font.StringWidth(kKerned);
	font_height height;
	font.GetHeight(&height);
	TextEngine* mine = &TextEngine::Current();
	EXPECT_TRUE(TextEngine::Started());

	constexpr int kThreads = 4;
	std::vector<float> widths(kThreads);
	std::vector<font_height> heights(kThreads);
	std::vector<TextEngine*> engines(kThreads);
	std::vector<std::thread> threads;
	for (int i = 0; i < kThreads; i++) {
		threads.emplace_back([&, i] {
			widths[i] = font.StringWidth(kKerned);
			font.GetHeight(&heights[i]);
			engines[i] = &TextEngine::Current();
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	for (int i = 0; i < kThreads; i++) {
		EXPECT_EQ(widths[i], width) << "thread " << i;
		EXPECT_EQ(heights[i].ascent, height.ascent);
		EXPECT_EQ(heights[i].descent, height.descent);
		EXPECT_NE(engines[i], mine) << "each thread lays text out in an engine of its own";
	}
}

TEST_F(TextRedrawTest, TextRedrawnFromTheCacheLooksAsWhenFirstDrawn)
{
	// A fractional position: the cached image must put the glyphs on the
	// same pixels as the first drawing did.
	auto* view = new TextAt(BRect(0, 0, 199, 49), kKerned, BPoint(5.4f, 30.6f));
	fWindow->AddChild(view);
	Start();
	std::optional<display::Picture> first = Display().LastFrame(fId);
	ASSERT_TRUE(first.has_value());
	ASSERT_GT(InkedPixels(*first, 200, 50), 50) << "text was drawn";
	for (int round = 0; round < 2; round++) {
		EXPECT_EQ(Redraw([&] { view->Invalidate(); }), 1);
		std::optional<display::Picture> again = Display().LastFrame(fId);
		ASSERT_TRUE(again.has_value());
		// Overlapping glyph edges may round differently by a level.
		EXPECT_LE(LargestDifference(*first, *again, 200, 50), 2) << "redraw " << round;
		EXPECT_EQ(InkedPixels(*again, 200, 50), InkedPixels(*first, 200, 50));
	}
}

TEST_F(TextRedrawTest, AClippedRedrawShowsOnlyItsPartOfTheText)
{
	auto* view = new TextAt(BRect(0, 0, 199, 49), kKerned, BPoint(5, 30));
	fWindow->AddChild(view);
	Start();
	std::optional<display::Picture> first = Display().LastFrame(fId);
	ASSERT_TRUE(first.has_value());
	// The text is cached now; a redraw of its left half repaints only that.
	EXPECT_EQ(Redraw([&] {
		          view->SetViewColor(make_color(255, 255, 255));
		          view->Invalidate(BRect(0, 0, 39, 49));
	          }),
	          1);
	std::optional<display::Picture> part = Display().LastFrame(fId);
	ASSERT_TRUE(part.has_value());
	EXPECT_LE(LargestDifference(*first, *part, 200, 50), 2);
}

// Four windows redraw the same text from their own threads at once; each
// shows it as a window drawing alone does.
TEST(TextWindowsTest, WindowsDrawingTextAtTheSameTimeEachShowItWhole)
{
	Display();
	constexpr int kWindows = 4;
	std::vector<BWindow*> windows;
	std::vector<BView*> views;
	std::vector<display::WindowId> ids;
	for (int i = 0; i < kWindows; i++) {
		std::string title = "text at once " + std::to_string(i);
		auto* window = new BWindow(BRect(10, 10, 209, 59), title.c_str(), B_TITLED_WINDOW_LOOK,
		                           B_NORMAL_WINDOW_FEEL, 0);
		BView* view = new TextAt(BRect(0, 0, 199, 49), kKerned, BPoint(5, 30));
		window->AddChild(view);
		windows.push_back(window);
		views.push_back(view);
	}
	for (BWindow* window : windows)
		window->Show();
	for (int i = 0; i < kWindows; i++)
		ids.push_back(harness::DisplayIdOf("text at once " + std::to_string(i)));
	for (int round = 1; round <= 4; round++) {
		for (int i = 0; i < kWindows; i++) {
			ASSERT_TRUE(Display().WaitForFrames(ids[i], round, kThreadDeadline));
			BAutolock hold(windows[i]);
			views[i]->Invalidate();
		}
	}
	std::optional<display::Picture> reference;
	for (int i = 0; i < kWindows; i++) {
		ASSERT_TRUE(Display().WaitForFrames(ids[i], 5, kThreadDeadline));
		std::optional<display::Picture> frame = Display().LastFrame(ids[i]);
		ASSERT_TRUE(frame.has_value());
		if (!reference.has_value())
			reference = frame;
		EXPECT_LE(LargestDifference(*reference, *frame, 200, 50), 2) << "window " << i;
		EXPECT_GT(InkedPixels(*frame, 200, 50), 50) << "window " << i;
	}
	for (BWindow* window : windows)
		harness::QuitWindow(window);
}
