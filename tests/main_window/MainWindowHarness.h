#ifndef MAIN_WINDOW_HARNESS_H
#define MAIN_WINDOW_HARNESS_H

// Test support for the main window: the real TForm1, built as the program
// builds it, on the headless display, with its handlers replaced by ones
// that only log their call (so Connect reaches no server and Quit ends no
// window), and a PNG snapshot of the window when a test fails.

#include <Autolock.h>
#include <MenuBar.h>
#include <Window.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Form1.h"
#include "support/ControlHarness.h"

// Readable failures for the kit's frames and colours.
inline void PrintTo(const BRect& rect, std::ostream* out)
{
	*out << "BRect(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
	     << ")";
}

inline void PrintTo(const rgb_color& color, std::ostream* out)
{
	*out << "{" << (int)color.red << ", " << (int)color.green << ", " << (int)color.blue << ", "
	     << (int)color.alpha << "}";
}

namespace harness {

// The main form whose handlers log "<handler>" and their arguments, in the
// window's thread.
class RecordingForm1 : public TForm1
{
public:
	explicit RecordingForm1(Log* log) : fLog(log) {}

	void cboxTCPChecked(bool checked) override { _Add("cboxTCPChecked", checked); }
	void cboxUDPChecked(bool checked) override { _Add("cboxUDPChecked", checked); }
	void cboxICMPChecked(bool checked) override { _Add("cboxICMPChecked", checked); }
	void cboxPortScansChecked(bool checked) override { _Add("cboxPortScansChecked", checked); }
	void cbConnectInvoked() override { fLog->push_back("cbConnectInvoked"); }
	void cbRefreshInvoked() override { fLog->push_back("cbRefreshInvoked"); }
	void mAboutInvoked() override { fLog->push_back("mAboutInvoked"); }
	void mQuitInvoked() override { fLog->push_back("mQuitInvoked"); }
	void mPrefsInvoked() override { fLog->push_back("mPrefsInvoked"); }
	// With the field's text as the handler finds it.
	void tcRowsKeyDown(const char* bytes, int32 numBytes) override
	{
		fLog->push_back("tcRowsKeyDown " + std::string(bytes, numBytes > 0 ? numBytes : 0) + " " +
		                std::to_string(numBytes) + " [" + tcRows->Text() + "]");
	}

private:
	void _Add(const char* handler, bool checked)
	{
		fLog->push_back(std::string(handler) + (checked ? " true" : " false"));
	}

	Log* fLog;
};

// The main window at its own frame, 13, 40, 741, 646. It keeps its title
// until SetUp has checked it, then takes the test's name, which is how the
// harness finds it on the display shared by the tests of a process.
class MainWindowTest : public ControlWindowTest
{
protected:
	static constexpr uint32 kPanelBlue = 0x98b4d8;
	static constexpr uint32 kStripGrey = 0xd8d8d8;
	static constexpr int32 kWidth = 729;
	static constexpr int32 kHeight = 607;
	// Form1View starts below the menu bar's band.
	static constexpr int32 kBand = 20;

	BWindow* MakeWindow() override
	{
		fForm = new RecordingForm1(&fLog);
		EXPECT_STREQ(fForm->Title(), "Vantarel 0.06");
		fForm->SetTitle(fTitle.c_str());
		return fForm;
	}

	// A point of a view, in window coordinates.
	BPoint InWindowAt(BView* view, BPoint where)
	{
		BPoint point;
		EXPECT_TRUE(fProbe->Run([&] { point = view->ConvertToWindow(where); }));
		return point;
	}

	// The middle of a view, in window coordinates.
	BPoint CentreOf(BView* view)
	{
		BPoint point;
		EXPECT_TRUE(fProbe->Run([&] {
			BRect bounds = view->Bounds();
			point = view->ConvertToWindow(
			    BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
		}));
		return point;
	}

	// Opens the bar's menu at index with a click on its title and waits
	// for its pop-up.
	display::HeadlessDisplay::WindowInfo OpenMenu(int32 index)
	{
		BPoint title;
		EXPECT_TRUE(fProbe->Run([&] {
			BRect frame = _TitleFrame(index);
			title = fForm->MainMenu->ConvertToWindow(
			    BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2));
		}));
		Click(title);
		EXPECT_TRUE(Display().WaitForPopups(fId, 1, kThreadDeadline))
		    << "no pop-up for menu " << index;
		std::vector<display::HeadlessDisplay::WindowInfo> popups = Display().Popups(fId);
		return popups.empty() ? display::HeadlessDisplay::WindowInfo() : popups.back();
	}

	// Clicks the item at index of the menu open in popup, and waits for the
	// menus to close.
	void ChooseItem(const display::HeadlessDisplay::WindowInfo& popup, BMenu* menu, int32 index)
	{
		BRect frame;
		EXPECT_TRUE(fProbe->Run([&] { frame = _ItemFrame(menu, index); }));
		BPoint where((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
		Display().InjectMouseDown(popup.id, where, B_PRIMARY_MOUSE_BUTTON);
		Display().InjectMouseUp(popup.id, where);
		EXPECT_TRUE(Display().WaitForPopups(fId, 0, kThreadDeadline)) << "the menu stayed open";
		Settle();
	}

	RecordingForm1* fForm = nullptr;

private:
	BRect _TitleFrame(int32 index) const { return fForm->MainMenu->ItemAt(index)->Frame(); }
	static BRect _ItemFrame(BMenu* menu, int32 index) { return menu->ItemAt(index)->Frame(); }
};

}  // namespace harness

#endif  // MAIN_WINDOW_HARNESS_H
