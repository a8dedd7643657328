// The main window's File > "About" and Edit > "Preferences" on the headless
// display, chosen with the mouse through the menus: each choice opens one
// more window and leaves the others, and closing the main window ends the
// application with them all.

#include <string>

#include <gtest/gtest.h>

#include "ShownForm.h"
#include "Vantarel.h"
#include "support/WaitFor.h"

using dialogs::Display;

namespace {

// The menu titles on the main window's bar, and the first item of an open
// menu.
struct Choice
{
	BPoint title;
	const char* opens;
};
const Choice kAbout = {BPoint(15, 10), "About Vantarel"};
const Choice kPreferences = {BPoint(49, 10), "Preferences"};
const BPoint kFirstItem(20, 10);

void Click(display::WindowId id, BPoint where)
{
	Display().InjectMouseDown(id, where, B_PRIMARY_MOUSE_BUTTON, 1);
	Display().InjectMouseUp(id, where);
}

// Opens the menu, clicks its first item, and waits for the one new window.
void Choose(display::WindowId main, const Choice& choice)
{
	SCOPED_TRACE(choice.opens);
	size_t before = dialogs::WindowsTitled(choice.opens).size();
	Click(main, choice.title);
	ASSERT_TRUE(Display().WaitForPopups(main, 1, kThreadDeadline)) << "the menu opens";
	Click(Display().Popups(main).front().id, kFirstItem);
	EXPECT_TRUE(Display().WaitForPopups(main, 0, kThreadDeadline)) << "the menu closes";
	EXPECT_TRUE(WaitFor([&] { return dialogs::WindowsTitled(choice.opens).size() == before + 1; },
	                    kThreadDeadline))
	    << "one more window";
}

}  // namespace

TEST(MenuChoiceTest, EachChoiceOpensOneMoreWindowUntilTheMainWindowCloses)
{
	Display();
	TVantarel app;
	auto main = Display().WaitForWindow("Vantarel 0.06", kThreadDeadline);
	ASSERT_TRUE(main.has_value());
	for (int round = 0; round < 2; round++) {
		ASSERT_NO_FATAL_FAILURE(Choose(main->id, kAbout));
		ASSERT_NO_FATAL_FAILURE(Choose(main->id, kPreferences));
	}
	EXPECT_EQ(dialogs::WindowsTitled(kAbout.opens).size(), 2u);
	EXPECT_EQ(dialogs::WindowsTitled(kPreferences.opens).size(), 2u);
	EXPECT_TRUE(Display().Window(main->id).has_value()) << "the main window stays";

	// The close request waits in the application's queue until Run.
	Display().InjectCloseRequest(main->id);
	app.Run();
	EXPECT_TRUE(Display().Windows().empty());
}
