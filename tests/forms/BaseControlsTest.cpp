// The control wrappers: every bound slot reaches its form's member function
// after the platform's own work, unbound slots do nothing, the focus slots
// fire from Draw, and the platform's results pass through unchanged.

#include <Box.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <MenuBar.h>
#include <Window.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "BaseControls.h"
#include "support/ControlHarness.h"

using harness::Display;
using harness::Log;

namespace {

// Stands in for a form: its handlers log what reached them. They run in the
// window's thread, as the log does.
class TestForm
{
public:
	// Each entry is logged after prefix, which tells forms apart.
	explicit TestForm(Log* log, std::string prefix = "") : fLog(log), fPrefix(std::move(prefix)) {}

	// The handlers take the same arguments as the slots they are bound to, and write fixed words,
	// so a test can compare the whole log with a literal list.
	void Invoked() { _Add("invoked"); }
	void Checked(bool checked) { _Add(checked ? "checked true" : "checked false"); }
	void Reset() { _Add("reset"); }
	void MouseDown(BPoint) { _Add("mouse down"); }
	void MouseUp(BPoint) { _Add("mouse up"); }
	void KeyDown(const char* bytes, int32 count)
	{
		// The string is built from the count, not from a terminator, and the count is logged as
		// well. A space therefore reads "key down", three spaces and "1": the prefix's own blank,
		// the byte and the separator.
		_Add("key down " + std::string(bytes, count) + " " + std::to_string(count));
	}
	void KeyUp(const char*, int32) { _Add("key up"); }
	void FocusGained() { _Add("focus gained"); }
	void FocusLost() { _Add("focus lost"); }
	void Attached() { _Add("attached"); }
	void AllAttached() { _Add("all attached"); }
	void Detached() { _Add("detached"); }
	void AllDetached() { _Add("all detached"); }
	void Draw(BRect) { _Add("draw"); }
	void Resized(float width, float height)
	{
		// The casts drop any fraction, so a resize to 119 by 89 logs "resized 119x89" instead of
		// the six decimals std::to_string gives a float.
		_Add("resized " + std::to_string((int)width) + "x" + std::to_string((int)height));
	}
	void Moved(BPoint where)
	{
		_Add("moved " + std::to_string((int)where.x) + "," + std::to_string((int)where.y));
	}
	void Activated(bool active) { _Add(active ? "active" : "inactive"); }
	void Pulsed() { _Add("pulse"); }
	void Shown() { _Add("menu shown"); }

	// Reads back from the view whose SetFont fired: the font is already set.
	void FontSet(const BFont* font, uint32 mask)
	{
		// fFontView must point at the view before its font is set, since it is used here without a
		// check.
		BFont current;
		fFontView->GetFont(&current);
		// The first size comes from the argument and the last from the view. They agree only if
		// the view already has the new font when the handler runs.
		_Add("font " + std::to_string((int)font->Size()) + " mask " + std::to_string(mask) +
		     " view " + std::to_string((int)current.Size()));
	}

	BView* fFontView = nullptr;

private:
	void _Add(const std::string& entry) { fLog->push_back(fPrefix + entry); }

	// Borrowed, and may be shared: several forms writing to one log keep the order of events
	// between them.
	Log* fLog;
	std::string fPrefix;
};

// A template because the slots are members of each wrapper class. Call it before AddChild, or the
// attach hooks have already run unheard. It leaves out OnDraw, OnInvoked and the focus slots,
// which a test binds itself when it wants them.
template <class Wrapper>
void BindEveryViewSlot(Wrapper* control)
{
	control->OnMouseDown = &TestForm::MouseDown;
	control->OnMouseUp = &TestForm::MouseUp;
	control->OnKeyDown = &TestForm::KeyDown;
	control->OnKeyUp = &TestForm::KeyUp;
	control->OnAttachedToWindow = &TestForm::Attached;
	control->OnAllAttached = &TestForm::AllAttached;
	control->OnDetachedFromWindow = &TestForm::Detached;
	control->OnAllDetached = &TestForm::AllDetached;
	control->OnFrameResized = &TestForm::Resized;
	control->OnFrameMoved = &TestForm::Moved;
	control->OnWindowActivated = &TestForm::Activated;
	control->OnPulse = &TestForm::Pulsed;
}

template <class Wrapper>
void BindFocusSlots(Wrapper* control)
{
	control->OnFocusGained = &TestForm::FocusGained;
	control->OnFocusLost = &TestForm::FocusLost;
}

class BaseControlsTest : public harness::ControlWindowTest
{
protected:
	// fLog belongs to the base class, which is constructed before fForm, so its address is good
	// here.
	BaseControlsTest() : fForm(&fLog) {}

	// The log less the Draw-time entries, which depend on how often the
	// window happened to redraw.
	Log TakeEvents()
	{
		// Whole entries are compared, so "button focus gained" from a form with a prefix would
		// stay in. Tests that care about focus entries read TakeLog instead.
		Log events;
		for (const std::string& entry : TakeLog()) {
			if (entry != "draw" && entry != "focus gained" && entry != "focus lost")
				events.push_back(entry);
		}
		return events;
	}

	TestForm fForm;
};

TEST_F(BaseControlsTest, AButtonClickReachesItsHandlersAfterThePlatformsWork)
{
	// The window owns the views added to it and deletes them with itself, so the tests delete only
	// what they take out again.
	auto* button = new TButton<TestForm>(&fForm, BRect(10, 10, 89, 34), "cbGo", "Go", B_FOLLOW_NONE,
	                                     B_WILL_DRAW | B_NAVIGABLE);
	BindEveryViewSlot(button);
	button->OnInvoked = &TestForm::Invoked;
	fWindow->AddChild(button);
	Start();
	Click(BPoint(40, 20));
	// The platform's mouse-up invokes the button, so its handler runs inside
	// the mouse-up, before the form hears of the mouse-up itself.
	EXPECT_EQ(TakeEvents(), (Log{"attached", "all attached", "mouse down", "invoked", "mouse up"}));
}

TEST_F(BaseControlsTest, UnboundSlotsLeaveThePlatformControlAsItIs)
{
	auto* button = new TButton<TestForm>(&fForm, BRect(10, 10, 89, 34), "cbGo", "Go", B_FOLLOW_NONE,
	                                     B_WILL_DRAW | B_NAVIGABLE);
	fWindow->AddChild(button);
	Start();
	Click(BPoint(40, 20));
	Key(" ");
	// The unfiltered log is read, so that even a draw or focus entry would fail the test.
	EXPECT_TRUE(TakeLog().empty());
	// Starts as B_OK, which differs from the expected answer, so a call that never stored its
	// result cannot pass.
	status_t result = B_OK;
	ASSERT_TRUE(fProbe->Run([&] { result = button->Invoke(); }));
	// No message and no target: the platform's own answer.
	EXPECT_EQ(result, B_BAD_VALUE);
}

TEST_F(BaseControlsTest, InvokeReturnsThePlatformsResultWhetherBoundOrNot)
{
	auto* bound = new TButton<TestForm>(&fForm, BRect(10, 10, 89, 34), "bound", "Bound",
	                                    B_FOLLOW_NONE, B_WILL_DRAW);
	bound->OnInvoked = &TestForm::Invoked;
	// The same kind of button with no slot bound gives the result to measure the bound one by.
	auto* free = new TButton<TestForm>(&fForm, BRect(100, 10, 179, 34), "free", "Free",
	                                   B_FOLLOW_NONE, B_WILL_DRAW);
	fWindow->AddChild(bound);
	fWindow->AddChild(free);
	Start();
	status_t boundResult = B_OK, freeResult = B_OK;
	ASSERT_TRUE(fProbe->Run([&] {
		boundResult = bound->Invoke();
		freeResult = free->Invoke();
	}));
	EXPECT_EQ(boundResult, freeResult);
	// Two invocations but one entry: only the first button has a handler, and its attach slots
	// were left unbound.
	EXPECT_EQ(TakeEvents(), (Log{"invoked"}));
}

TEST_F(BaseControlsTest, ACheckBoxHandlerGetsTrueForAnyValueButOff)
{
	auto* box = new TCheckBox<TestForm>(&fForm, BRect(10, 10, 109, 28), "cboxTCP", "TCP",
	                                    B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	box->OnChecked = &TestForm::Checked;
	fWindow->AddChild(box);
	Start();
	// Each click toggles the box and invokes it: the first turns it on and logs true, the second
	// turns it off and logs false.
	Click(BPoint(20, 19));
	Click(BPoint(20, 19));
	ASSERT_TRUE(fProbe->Run([&] {
		// 7 is neither the on nor the off value, yet the handler must get true. SetValue itself
		// logs nothing; the entry comes from Invoke, which makes four entries with the two clicks.
		box->SetValue(7);
		(void)box->Invoke();
		box->SetValue(B_CONTROL_OFF);
		(void)box->Invoke();
	}));
	EXPECT_EQ(TakeEvents(),
	          (Log{"checked true", "checked false", "checked true", "checked false"}));
}

TEST_F(BaseControlsTest, KeysReachTheFocusedControlsKeyHandlersWithTheirBytes)
{
	auto* button = new TButton<TestForm>(&fForm, BRect(10, 10, 89, 34), "cbGo", "Go", B_FOLLOW_NONE,
	                                     B_WILL_DRAW | B_NAVIGABLE);
	button->OnKeyDown = &TestForm::KeyDown;
	button->OnKeyUp = &TestForm::KeyUp;
	button->OnInvoked = &TestForm::Invoked;
	fWindow->AddChild(button);
	Start();
	// Key events go to the view that has the focus, so without this the button's handlers would
	// hear nothing.
	ASSERT_TRUE(fProbe->Run([&] { button->MakeFocus(true); }));
	Key("x");
	Key(" ");
	// For the space, "invoked" precedes "key down" because the platform's KeyDown, which invokes
	// the button, runs before the form's handler. The "x" invokes nothing.
	EXPECT_EQ(TakeEvents(), (Log{"key down x 1", "key up", "invoked", "key down   1", "key up"}));
}

// A control reports the focus on the first draw after it came or went; a
// text control asks its inner field, which takes the focus for it.
TEST_F(BaseControlsTest, FocusSlotsFireFromTheDrawAfterAFocusChange)
{
	// Three forms share one log, so the prefix tells which control reported and the order across
	// controls can still be checked.
	TestForm buttonForm(&fLog, "button "), boxForm(&fLog, "box "), fieldForm(&fLog, "field ");
	auto* button = new TButton<TestForm>(&buttonForm, BRect(10, 10, 89, 34), "first", "First",
	                                     B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	auto* box = new TCheckBox<TestForm>(&boxForm, BRect(10, 40, 109, 58), "cboxTCP", "TCP",
	                                    B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	auto* field = new TTextControl<TestForm>(&fieldForm, BRect(10, 64, 189, 84), "tcRows", "Last",
	                                         "100", B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	// This button has no focus slots bound, so when it takes the focus in the last step only the
	// field's loss is logged.
	auto* second = new TButton<TestForm>(&fForm, BRect(100, 10, 179, 34), "second", "Second",
	                                     B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	BindFocusSlots(button);
	BindFocusSlots(box);
	BindFocusSlots(field);
	// The list type is spelled out because the four pointers have different classes and no common
	// type could be deduced from them.
	for (BView* view : std::initializer_list<BView*>{button, box, field, second})
		fWindow->AddChild(view);
	Start();
	Activate();
	(void)TakeLog();
	Redraw([&] { button->MakeFocus(true); });
	Settle();
	EXPECT_EQ(TakeLog(), (Log{"button focus gained"}));
	Redraw([&] { button->Invalidate(); });
	Settle();
	EXPECT_TRUE(TakeLog().empty()) << "a redraw without a focus change fires nothing";
	// The steps depend on their order: each starts with the focus where the one before left it,
	// going from button to box to field to second. Every list also fixes that the loss is logged
	// before the gain.
	struct Step
	{
		BView* focus;
		Log reported;
	} steps[] = {{box, {"button focus lost", "box focus gained"}},
	             {field, {"box focus lost", "field focus gained"}},
	             {second, {"field focus lost"}}};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.focus->Name());
		Redraw([&] { step.focus->MakeFocus(true); });
		Settle();
		EXPECT_EQ(TakeLog(), step.reported);
	}
}

TEST_F(BaseControlsTest, AStatusBarFiresAFocusSlotOnEveryDraw)
{
	auto* bar = new TStatusBar<TestForm>(&fForm, BRect(10, 10, 139, 44), "sb1");
	// Both slots are bound, so the expected log also shows that the gained slot stays silent while
	// the bar is without the focus.
	bar->OnFocusLost = &TestForm::FocusLost;
	bar->OnFocusGained = &TestForm::FocusGained;
	bar->OnReset = &TestForm::Reset;
	fWindow->AddChild(bar);
	Start();
	(void)TakeLog();
	// Nothing changes the focus between these redraws. Three draws give three entries, where a
	// button's redraw without a change gave none.
	for (int i = 0; i < 3; i++) {
		Redraw([&] { bar->Invalidate(); });
		Settle();
	}
	EXPECT_EQ(TakeLog(), (Log{"focus lost", "focus lost", "focus lost"}));
	ASSERT_TRUE(fProbe->Run([&] { bar->Reset("a", "b"); }));
	// The filtered log is used here because a draw caused by Reset would add another "focus lost".
	Log afterReset = TakeEvents();
	EXPECT_EQ(afterReset, (Log{"reset"}));
	std::string label;
	ASSERT_TRUE(fProbe->Run([&] { label = bar->Label(); }));
	EXPECT_EQ(label, "a") << "the platform's Reset ran first";
}

TEST_F(BaseControlsTest, SetFontSetsTheFontFirstAndThenTellsTheForm)
{
	auto* view = new TStringView<TestForm>(&fForm, BRect(10, 10, 189, 30), "StringView1", "text",
	                                       B_FOLLOW_NONE, B_WILL_DRAW);
	fForm.fFontView = view;
	view->OnSetFont = &TestForm::FontSet;
	fWindow->AddChild(view);
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		// A copy, so that setting the size leaves the shared plain font alone. The mask then names
		// the size as the only attribute to apply.
		BFont font(*be_plain_font);
		font.SetSize(21);
		view->SetFont(&font, B_FONT_SIZE);
	}));
	EXPECT_EQ(TakeEvents(), (Log{"font 21 mask " + std::to_string(B_FONT_SIZE) + " view 21"}));
}

TEST_F(BaseControlsTest, FrameAndWindowHooksReachABoxsHandlers)
{
	// B_FRAME_EVENTS is what makes the platform call the resize and move hooks; without it both
	// entries would be missing.
	auto* box = new TBox<TestForm>(&fForm, BRect(10, 10, 109, 79), "Box11", B_FOLLOW_NONE,
	                               B_WILL_DRAW | B_FRAME_EVENTS, B_FANCY_BORDER);
	BindEveryViewSlot(box);
	box->OnDraw = &TestForm::Draw;
	fWindow->AddChild(box);
	Start();
	Settle();
	// Taking the log here also empties it, so the attach entries do not turn up in the list
	// checked at the end.
	Log first = TakeLog();
	EXPECT_EQ(first.front(), "attached");
	EXPECT_NE(std::find(first.begin(), first.end(), "draw"), first.end()) << "OnDraw fires";
	ASSERT_TRUE(fProbe->Run([&] {
		// The box starts 99 by 69 at 10,10, so both calls really change its frame and each gives
		// one entry.
		box->ResizeTo(119, 89);
		box->MoveTo(20, 30);
	}));
	Activate();
	ASSERT_TRUE(fProbe->Run([&] { box->RemoveSelf(); }));
	EXPECT_EQ(TakeEvents(),
	          (Log{"resized 119x89", "moved 20,30", "active", "detached", "all detached"}));
	// RemoveSelf gave the box back to the test, so the window no longer deletes it.
	delete box;
}

TEST_F(BaseControlsTest, AChosenMenuItemCallsItsHandlerAndAnOpenedMenuItsShowSlot)
{
	auto* bar = new BMenuBar(BRect(0, 0, 319, 19), "MainMenu");
	auto* file = new TMenu<TestForm>(&fForm, "File");
	file->OnShow = &TestForm::Shown;
	auto* about = new TMenuItem<TestForm>(&fForm, "About");
	about->OnInvoked = &TestForm::Invoked;
	auto* quit = new TMenuItem<TestForm>(&fForm, "Quit");
	bar->AddItem(file);
	file->AddItem(about);
	file->AddItem(quit);
	fWindow->AddChild(bar);
	Start();
	BRect title;
	// The superitem is the menu's title in the bar. Its frame is in the bar's coordinates, which
	// equal the window's because the bar sits at 0,0.
	ASSERT_TRUE(fProbe->Run([&] { title = file->Superitem()->Frame(); }));
	Click(BPoint(title.left + 5, title.top + 5));
	auto popups = Display().Popups(fId);
	ASSERT_EQ(popups.size(), 1u) << "the menu opened";
	BRect item;
	ASSERT_TRUE(fProbe->Run([&] { item = about->Frame(); }));
	BPoint where(item.left + 5, item.top + item.Height() / 2);
	// The open menu is a window of its own on the display, so the press and release go to its id,
	// at a point taken from the item's frame within the menu.
	Display().InjectMouseDown(popups[0].id, where, B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseUp(popups[0].id, where);
	ASSERT_TRUE(fProbe->Sync());
	EXPECT_EQ(TakeEvents(), (Log{"menu shown", "invoked"}));
	status_t bound = B_OK, unbound = B_OK;
	ASSERT_TRUE(fProbe->Run([&] {
		// The item is now invoked directly, without the menu being opened, so this round logs no
		// "menu shown".
		bound = about->Invoke();
		unbound = quit->Invoke();
	}));
	EXPECT_EQ(bound, unbound) << "the platform's result, bound or not";
	EXPECT_EQ(TakeEvents(), (Log{"invoked"})) << "an unbound item reaches nothing";
}

}  // namespace
