// The application object and the main form's window-level properties, on
// the headless display.

#include <dirent.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <Font.h>
#include <HeadlessDisplay.h>
#include <OS.h>
#include <Roster.h>

#include "Form.h"
#include "Form1.h"
#include "FormView.h"
#include "Vantarel.h"
#include "support/WaitFor.h"

namespace {

// The threads of this process, from /proc.
int32 ThreadCount()
{
	int32 count = 0;
	if (DIR* tasks = opendir("/proc/self/task")) {
		while (dirent* entry = readdir(tasks))
			count += entry->d_name[0] != '.';
		closedir(tasks);
	}
	return count;
}

// A secondary window that records whether anyone asked it to quit.
class SecondaryForm : public TForm
{
public:
	explicit SecondaryForm(std::atomic<int>* asked)
	    : TForm(BRect(100, 100, 299, 199), "Secondary", B_TITLED_WINDOW_LOOK,
	            B_FLOATING_APP_WINDOW_FEEL, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE, false),
	      fAsked(asked)
	{
		FormView = new TFormView(this, "SecondaryView");
	}

	bool QuitRequested() override
	{
		(*fAsked)++;
		return TForm::QuitRequested();
	}

private:
	std::atomic<int>* fAsked;
};

class VantarelAppTest : public testing::Test
{
protected:
	void SetUp() override
	{
		auto headless = std::make_unique<display::HeadlessDisplay>();
		fDisplay = headless.get();
		display::Install(std::move(headless));
	}

	void TearDown() override { display::Install(nullptr); }

	display::HeadlessDisplay* fDisplay = nullptr;
};

TEST_F(VantarelAppTest, ShowsTheMainFormWithItsWindowProperties)
{
	TVantarel app;
	TForm1* form = app.MainForm();
	ASSERT_NE(form, nullptr);
	auto info = fDisplay->WaitForWindow("Vantarel 0.06", kThreadDeadline);
	ASSERT_TRUE(info.has_value());
	EXPECT_TRUE(info->shown);
	EXPECT_TRUE(info->resizable);
	// The frame 13, 40, 741, 646 names pixels inclusively: 729 x 607.
	EXPECT_EQ(info->frame.x, 13);
	EXPECT_EQ(info->frame.y, 40);
	EXPECT_EQ(info->frame.width, 729);
	EXPECT_EQ(info->frame.height, 607);

	ASSERT_TRUE(form->Lock());
	EXPECT_TRUE(form->IsMainForm);
	EXPECT_EQ(form->Look(), B_DOCUMENT_WINDOW_LOOK);
	EXPECT_EQ(form->Feel(), B_NORMAL_WINDOW_FEEL);
	EXPECT_EQ(form->Flags(), 0u);
	TFormView* view = form->FormView;
	ASSERT_NE(view, nullptr);
	EXPECT_STREQ(view->Name(), "Form1View");
	EXPECT_EQ(view->ViewColor(), (rgb_color{152, 180, 216, 0}));
	EXPECT_EQ(view->HighColor(), (rgb_color{0, 0, 0, 0}));
	BFont font;
	view->GetFont(&font);
	EXPECT_EQ(font.Size(), 10.0f);
	form->Unlock();

	// The background colour reaches the screen.
	ASSERT_TRUE(fDisplay->WaitForFrames(info->id, 1, kThreadDeadline));
	uint32 pixel = fDisplay->Pixel(info->id, 364, 300);
	EXPECT_EQ(pixel & 0xFFFFFF, 0x98B4D8u) << std::hex << pixel;

	fDisplay->InjectCloseRequest(info->id);
	app.Run();
}

TEST_F(VantarelAppTest, GivesTheProgramsSignature)
{
	TVantarel app;
	app_info info;
	ASSERT_EQ(app.GetAppInfo(&info), B_OK);
	EXPECT_STREQ(info.signature, "application/x-vnd.drevik-vantarel");
	auto window = fDisplay->WaitForWindow("Vantarel 0.06", kThreadDeadline);
	ASSERT_TRUE(window.has_value());
	fDisplay->InjectCloseRequest(window->id);
	app.Run();
}

// Closing the main window ends the program even while another window is
// open, and that window is not asked first.
TEST_F(VantarelAppTest, ClosingTheMainWindowEndsRunWithoutAskingOtherWindows)
{
	std::atomic<int> asked{0};
	{
		TVantarel app;
		auto* secondary = new SecondaryForm(&asked);
		secondary->Show();
		auto main = fDisplay->WaitForWindow("Vantarel 0.06", kThreadDeadline);
		ASSERT_TRUE(main.has_value());
		ASSERT_TRUE(fDisplay->WaitForWindow("Secondary", kThreadDeadline).has_value());
		// The close request waits in the application's queue until Run.
		fDisplay->InjectCloseRequest(main->id);
		app.Run();
	}
	EXPECT_EQ(asked, 0);
	EXPECT_TRUE(fDisplay->Windows().empty());
}

TEST_F(VantarelAppTest, ClosingASecondaryWindowLeavesTheApplicationRunning)
{
	std::atomic<int> asked{0};
	TVantarel app;
	auto* secondary = new SecondaryForm(&asked);
	secondary->Show();
	auto second = fDisplay->WaitForWindow("Secondary", kThreadDeadline);
	auto main = fDisplay->WaitForWindow("Vantarel 0.06", kThreadDeadline);
	ASSERT_TRUE(second.has_value() && main.has_value());
	std::thread closer([&] {
		fDisplay->InjectCloseRequest(second->id);
		EXPECT_TRUE(
		    WaitFor([&] { return !fDisplay->Window(second->id).has_value(); }, kThreadDeadline));
		// The main window is still there until it is closed itself.
		EXPECT_TRUE(fDisplay->Window(main->id).has_value());
		fDisplay->InjectCloseRequest(main->id);
	});
	app.Run();
	closer.join();
	EXPECT_EQ(asked, 1);
}

// A thousand About and a thousand Preferences windows, opened by the main
// window's menu handlers in batches and closed by their close boxes: each
// one shows and draws, each one goes, and the program holds no more
// threads than before.
TEST_F(VantarelAppTest, AThousandAboutAndPreferencesWindowsComeAndGo)
{
	const int32 kBatch = 25;
#ifdef VANTAREL_SANITIZED
	// A window costs ten times as much there; a quarter of them still shows
	// any leak or race of one.
	const int32 kRounds = 10;
#else
	const int32 kRounds = 40;
#endif
	TVantarel app;
	TForm1* form = app.MainForm();
	auto main = fDisplay->WaitForWindow("Vantarel 0.06", kThreadDeadline);
	ASSERT_TRUE(main.has_value());
	ASSERT_TRUE(fDisplay->WaitForFrames(main->id, 1, kThreadDeadline));
	const int32 threads = ThreadCount();
	auto drawnDialogs = [&] {
		std::vector<display::WindowId> drawn;
		for (const auto& window : fDisplay->Windows()) {
			if ((window.title == "About Vantarel" || window.title == "Preferences") &&
			    window.shown && fDisplay->FrameCount(window.id) > 0)
				drawn.push_back(window.id);
		}
		return drawn;
	};
	for (int32 round = 0; round < kRounds; round++) {
		ASSERT_TRUE(form->Lock());
		for (int32 i = 0; i < kBatch; i++) {
			form->mAboutInvoked();
			form->mPrefsInvoked();
		}
		form->Unlock();
		std::vector<display::WindowId> opened;
		ASSERT_TRUE(WaitFor(
		    [&] {
			    opened = drawnDialogs();
			    return opened.size() == 2 * kBatch;
		    },
		    kThreadDeadline))
		    << "round " << round << ": " << opened.size() << " windows drawn";
		for (display::WindowId id : opened)
			fDisplay->InjectCloseRequest(id);
		ASSERT_TRUE(WaitFor([&] { return fDisplay->Windows().size() == 1; }, kThreadDeadline))
		    << "round " << round << ": " << fDisplay->Windows().size() << " windows left";
	}
	EXPECT_TRUE(WaitFor([&] { return ThreadCount() <= threads; }, kThreadDeadline))
	    << ThreadCount() << " threads, " << threads << " before";
	fDisplay->InjectCloseRequest(main->id);
	app.Run();
}

}  // namespace
