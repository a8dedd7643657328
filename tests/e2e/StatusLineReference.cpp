#include "StatusLineReference.h"

#include <Font.h>
#include <TextView.h>
#include <Window.h>

#include <atomic>
#include <string>

#include "support/WindowHarness.h"

namespace {

// Each reference's window has a title of its own, by which its display
// window is found: a second dashboard's reference lives beside the first.
std::string next_title()
{
	static std::atomic<int32> made(0);
	return "status line reference " + std::to_string(++made);
}

// The status line's frame and text rectangle in a window of its height.
const BRect kFrame(StatusLineReference::kLeft, 0, 790, 25);
const BRect kTextRect(4, 4, 785, 21);

}  // namespace

StatusLineReference::StatusLineReference()
{
	harness::Display();
	std::string title = next_title();
	fWindow = new BWindow(BRect(0, 0, kLeft + kWidth - 1, kHeight - 1), title.c_str(),
	                      B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	fView = new BTextView(kFrame, "tvStatus", kTextRect, B_FOLLOW_LEFT | B_FOLLOW_TOP,
	                      B_WILL_DRAW | B_NAVIGABLE);
	fView->SetViewColor(rgb_color{216, 216, 216, 0});
	fView->SetHighColor(rgb_color{0, 0, 0, 0});
	fView->SetFont(be_plain_font, B_FONT_ALL);
	fView->SetAlignment(B_ALIGN_LEFT);
	fWindow->AddChild(fView);
	fWindow->Show();
	fId = harness::DisplayIdOf(title);
	if (fId == 0 || !harness::Display().WaitForFrames(fId, 1, kThreadDeadline))
		return;
	fProbe = std::make_unique<harness::WindowProbe>(fWindow);
	fStatus = fProbe->Sync() ? B_OK : B_TIMED_OUT;
}

StatusLineReference::~StatusLineReference()
{
	fProbe.reset();
	harness::QuitWindow(fWindow);
}

std::vector<uint32> StatusLineReference::Pixels(const std::string& text)
{
	if (fStatus != B_OK)
		return {};
	int32 before = harness::Display().FrameCount(fId);
	// In the window's thread the text view draws and presents at once.
	bool changed = false;
	if (!fProbe->Run([&] {
		    changed = fView->Text() != text;
		    fView->SetText(text.c_str());
	    }))
		return {};
	if (changed && !harness::Display().WaitForFrames(fId, before + 1, kThreadDeadline))
		return {};
	std::vector<uint32> pixels;
	pixels.reserve(kWidth * kHeight);
	for (int32 y = 0; y < kHeight; y++) {
		for (int32 x = kLeft; x < kLeft + kWidth; x++)
			pixels.push_back(harness::RgbAt(fId, x, y));
	}
	return pixels;
}

int32 StatusLineReference::InkWidth(const std::string& text)
{
	std::vector<uint32> pixels = Pixels(text);
	int32 width = 0;
	for (size_t i = 0; i < pixels.size(); i++) {
		// With rows of 728, index 1500 is column 44 of row 2, so the width becomes at least 45.
		int32 column = static_cast<int32>(i % kWidth);
		if (pixels[i] != kFieldGrey && column + 1 > width)
			width = column + 1;
	}
	return width;
}
