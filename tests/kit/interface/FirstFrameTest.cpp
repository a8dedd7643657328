// A window without text reaches its first frame without starting fontconfig,
// which can cost seconds when its cache is missing. Its own program, so no
// other test has started the text engine before.

#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "drawing/TextEngine.h"
#include "support/WindowHarness.h"

TEST(FirstFrameTest, AWindowWithoutTextDoesNotStartFontconfig)
{
	harness::Display();
	BWindow* window = new BWindow(BRect(13, 40, 741, 646), "first frame", B_DOCUMENT_WINDOW_LOOK,
	                              B_NORMAL_WINDOW_FEEL, 0);
	BView* form = new BView(window->Bounds(), "Form1View", B_FOLLOW_ALL_SIDES,
	                        B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE);
	form->SetViewColor(make_color(152, 180, 216, 0));
	form->SetFont(be_plain_font, B_FONT_ALL);
	form->SetFontSize(10);
	window->AddChild(form);
	window->Show();
	display::WindowId id = harness::DisplayIdOf("first frame");
	ASSERT_TRUE(harness::Display().WaitForFrames(id, 1, kThreadDeadline));
	EXPECT_EQ(harness::RgbAt(id, 0, 0), 0x98b4d8u) << "the form's colour, alpha ignored";
	EXPECT_FALSE(BPrivate::TextEngine::Started());
	harness::QuitWindow(window);
}
