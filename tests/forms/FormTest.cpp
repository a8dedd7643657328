// The form base: its hooks, its quit rules and its background view, on the
// headless display.

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Application.h>
#include <Font.h>
#include <HeadlessDisplay.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>

#include "Form.h"
#include "FormView.h"
#include "SetViewVisible.h"
#include "support/WaitFor.h"

namespace {

// Counts the form hooks. Its counters are read by the test thread while the
// window thread writes them.
class CountingForm : public TForm
{
public:
	explicit CountingForm(const char* title, bool isMainForm = false)
	    : TForm(BRect(20, 30, 219, 179), title, B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0,
	            B_CURRENT_WORKSPACE, isMainForm)
	{
		FormView = new TFormView(this, "CountingFormView");
		FormView->SetViewColor(rgb_color{10, 20, 30, 0});
	}

	void FormShow() override { shows++; }
	void FormHide() override { hides++; }
	void FormMinimize() override { minimizes++; }
	void FormZoom() override { zooms++; }
	std::atomic<int> shows{0};
	std::atomic<int> hides{0};
	std::atomic<int> minimizes{0};
	std::atomic<int> zooms{0};
};

// A form made the way the program's forms are, from its window and its
// background view.
class PanelView : public TFormView
{
public:
	using TFormView::TFormView;
};

const FormWindow kPanelWindow = {BRect(40, 50, 259, 189), "panel", B_TITLED_WINDOW_LOOK,
                                 B_FLOATING_APP_WINDOW_FEEL, B_NOT_RESIZABLE};
const FormBackground<PanelView> kPanelBackground = {"PanelView", {10, 20, 30, 255}, 13};

class PanelForm : public TForm
{
public:
	PanelForm() : TForm(kPanelWindow, kPanelBackground) {}
};

// An application that counts the quit requests it gets and refuses them
// until the test lets it go.
class CountingApp : public BApplication
{
public:
	CountingApp() : BApplication("application/x-vnd.test-forms") {}

	bool QuitRequested() override
	{
		quitRequests++;
		return allowQuit.load();
	}

	std::atomic<int> quitRequests{0};
	std::atomic<bool> allowQuit{false};
};

class FormTest : public testing::Test
{
protected:
	void SetUp() override
	{
		auto headless = std::make_unique<display::HeadlessDisplay>();
		fDisplay = headless.get();
		display::Install(std::move(headless));
		fApp = new CountingApp;
		fAppThread = std::thread([this] { fApp->Run(); });
	}

	void TearDown() override
	{
		fApp->allowQuit = true;
		(void)fApp->PostMessage(B_QUIT_REQUESTED);
		fAppThread.join();
		delete fApp;
		display::Install(nullptr);
	}

	// Runs fn in the window's thread, with the window locked, and waits.
	template <typename Fn>
	void InWindow(BWindow* window, Fn fn)
	{
		ASSERT_TRUE(window->Lock());
		fn();
		window->Unlock();
	}

	// Quit from another thread: with the lock held, Quit waits for the
	// window's thread and deletes the window, so there is nothing to unlock.
	static void QuitWindow(BWindow* window)
	{
		ASSERT_TRUE(window->Lock());
		window->Quit();
	}

	// Waits until the application has handled every message posted to it
	// before: the answer to one sent now comes after them.
	bool SyncWithApplication()
	{
		BMessage reply;
		return BMessenger(fApp).SendMessage('sync', &reply) == B_OK;
	}

	display::WindowId WaitForWindow(const char* title)
	{
		auto info = fDisplay->WaitForWindow(title, kThreadDeadline);
		EXPECT_TRUE(info.has_value()) << title;
		return info ? info->id : 0;
	}

	display::HeadlessDisplay* fDisplay = nullptr;
	CountingApp* fApp = nullptr;
	std::thread fAppThread;
};

TEST_F(FormTest, EveryShowAndHideRunsItsHook)
{
	auto* form = new CountingForm("shows");
	form->Show();
	form->Hide();
	form->Show();
	EXPECT_EQ(form->shows, 2);
	EXPECT_EQ(form->hides, 1);
	QuitWindow(form);
}

TEST_F(FormTest, MinimizeAndRestoreBothRunFormMinimize)
{
	auto* form = new CountingForm("minimize");
	form->Show();
	display::WindowId id = WaitForWindow("minimize");
	fDisplay->InjectMinimized(id, true);
	fDisplay->InjectMinimized(id, false);
	EXPECT_TRUE(WaitFor([&] { return form->minimizes == 2; }, kThreadDeadline));
	InWindow(form, [&] { form->Zoom(BPoint(0, 0), 300, 200); });
	EXPECT_EQ(form->zooms, 1);
	QuitWindow(form);
}

TEST_F(FormTest, ClosingAFormThatIsNotMainPostsNothing)
{
	auto* form = new CountingForm("secondary");
	form->Show();
	display::WindowId id = WaitForWindow("secondary");
	fDisplay->InjectCloseRequest(id);
	EXPECT_TRUE(WaitFor([&] { return !fDisplay->Window(id).has_value(); }, kThreadDeadline));
	// A stray message was posted before the window went.
	ASSERT_TRUE(SyncWithApplication());
	EXPECT_EQ(fApp->quitRequests, 0);
}

TEST_F(FormTest, EachQuitRequestToTheMainFormPostsExactlyOneToTheApplication)
{
	auto* form = new CountingForm("main", true);
	form->Show();
	InWindow(form, [&] {
		EXPECT_TRUE(form->QuitRequested());
		EXPECT_TRUE(form->QuitRequested());
	});
	EXPECT_TRUE(WaitFor([&] { return fApp->quitRequests == 2; }, kThreadDeadline));
	ASSERT_TRUE(SyncWithApplication());
	EXPECT_EQ(fApp->quitRequests, 2);
	QuitWindow(form);
}

TEST_F(FormTest, BackgroundViewCoversTheWindowAfterAResize)
{
	auto* form = new CountingForm("resize");
	form->Show();
	display::WindowId id = WaitForWindow("resize");
	InWindow(form, [&] { EXPECT_EQ(form->FormView->Frame(), form->Bounds()); });
	fDisplay->InjectResized(id, 401, 333);
	EXPECT_TRUE(WaitFor(
	    [&] {
		    bool covered = false;
		    InWindow(form, [&] {
			    covered = form->Bounds() == BRect(0, 0, 400, 332) &&
			              form->FormView->Frame() == form->Bounds();
		    });
		    return covered;
	    },
	    kThreadDeadline));
	QuitWindow(form);
}

TEST_F(FormTest, FormViewIsTheWindowsLastChild)
{
	auto* form = new CountingForm("children");
	InWindow(form, [&] {
		EXPECT_EQ(form->ChildAt(form->CountChildren() - 1), form->FormView);
		EXPECT_EQ(form->FormView->Form, form);
		EXPECT_EQ(form->FormView->ResizingMode(), (uint32)B_FOLLOW_ALL_SIDES);
		EXPECT_EQ(form->FormView->Flags(),
		          (uint32)(B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE));
	});
	QuitWindow(form);
}

TEST_F(FormTest, AFormMadeFromItsWindowAndBackgroundHasBoth)
{
	auto* form = new PanelForm;
	InWindow(form, [&] {
		EXPECT_EQ(form->Frame(), kPanelWindow.frame);
		EXPECT_STREQ(form->Title(), "panel");
		EXPECT_EQ(form->Look(), B_TITLED_WINDOW_LOOK);
		EXPECT_EQ(form->Feel(), B_FLOATING_APP_WINDOW_FEEL);
		EXPECT_EQ(form->Flags(), (uint32)B_NOT_RESIZABLE);
		EXPECT_EQ(form->Workspaces(), (uint32)B_CURRENT_WORKSPACE);
		EXPECT_FALSE(form->IsMainForm);

		TFormView* view = form->FormView;
		ASSERT_NE(dynamic_cast<PanelView*>(view), nullptr);
		EXPECT_STREQ(view->Name(), "PanelView");
		EXPECT_EQ(view->Form, form);
		EXPECT_EQ(form->ChildAt(form->CountChildren() - 1), view);
		EXPECT_EQ(view->Frame(), form->Bounds());
		EXPECT_EQ(view->ViewColor(), (rgb_color{10, 20, 30, 255}));
		EXPECT_EQ(view->HighColor(), (rgb_color{0, 0, 0, 0}));
		BFont font, plain(*be_plain_font);
		view->GetFont(&font);
		EXPECT_EQ(font.Size(), 13.0f) << "the size is set after the font";
		plain.SetSize(13);
		EXPECT_TRUE(font == plain);
	});
	QuitWindow(form);
}

// SetViewVisible from every starting state, called once and twice: it never
// stacks Show or Hide calls, so one call always undoes the other.
TEST_F(FormTest, SetViewVisibleNeverStacksShowOrHide)
{
	struct Case
	{
		bool startHidden;
		bool visible;
		int calls;
	};
	const Case cases[] = {
	    {false, true, 1}, {false, true, 2}, {false, false, 1}, {false, false, 2},
	    {true, true, 1},  {true, true, 2},  {true, false, 1},  {true, false, 2},
	};
	auto* form = new CountingForm("visible");
	form->Show();
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << "start hidden " << c.startHidden << ", visible "
		                                << c.visible << ", calls " << c.calls);
		InWindow(form, [&] {
			BView* view = new BView(BRect(0, 0, 9, 9), "probe", B_FOLLOW_NONE, B_WILL_DRAW);
			form->FormView->AddChild(view);
			if (c.startHidden)
				view->Hide();
			for (int i = 0; i < c.calls; i++)
				SetViewVisible(view, c.visible);
			EXPECT_EQ(view->IsHidden(), !c.visible);
			// One call the other way must be enough to turn it round.
			SetViewVisible(view, !c.visible);
			EXPECT_EQ(view->IsHidden(), c.visible);
			view->RemoveSelf();
			delete view;
		});
	}
	QuitWindow(form);
}

}  // namespace
