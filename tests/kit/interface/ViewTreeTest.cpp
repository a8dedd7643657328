// The view tree: ownership, attach and detach hook order, visibility nesting
// and look-ups.

#include <View.h>
#include <Window.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/WindowHarness.h"

namespace {

// Records its hooks, by view name, into a shared log.
class LoggingView : public BView
{
public:
	// Either pointer may be NULL to switch that record off. Both are borrowed, so whatever they
	// point to must outlive the view; alive goes up here and down in the destructor, which lets a
	// test count the views that still exist.
	LoggingView(const char* name, std::vector<std::string>* log, int* alive = NULL)
	    : BView(BRect(0, 0, 49, 49), name, B_FOLLOW_NONE, 0), fLog(log), fAlive(alive)
	{
		if (fAlive != NULL)
			(*fAlive)++;
	}
	~LoggingView() override
	{
		if (fAlive != NULL)
			(*fAlive)--;
	}

	void AttachedToWindow() override { _Log("attached"); }
	void AllAttached() override { _Log("all-attached"); }
	void DetachedFromWindow() override { _Log("detached"); }
	void AllDetached() override { _Log("all-detached"); }

private:
	// Writes without any locking, which holds because the windows in these tests are never shown
	// and the hooks run on the test thread.
	void _Log(const char* what)
	{
		if (fLog != NULL)
			fLog->push_back(std::string(what) + " " + Name());
	}

	std::vector<std::string>* fLog;
	int* fAlive;
};

// A window that is never shown: it has no thread, and the test thread owns
// it (and locks it, as the platform asks).
class HiddenWindowTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		fWindow = new BWindow(BRect(10, 10, 209, 209), "tree", B_TITLED_WINDOW_LOOK,
		                      B_NORMAL_WINDOW_FEEL, 0);
		fWindow->Lock();
	}
	// Quit destroys the window together with its views, so fWindow must point to a live, locked
	// window at this point, even if a test has already quit the first one.
	void TearDown() override { fWindow->Quit(); }

	// Outlives the window, whose views may log while it quits.
	std::vector<std::string> fLog;
	BWindow* fWindow;
};

}  // namespace

TEST(ViewTreeTest, DeletingAParentDeletesItsWholeSubtree)
{
	int alive = 0;
	auto* parent = new LoggingView("parent", NULL, &alive);
	auto* child = new LoggingView("child", NULL, &alive);
	parent->AddChild(child);
	// The count of four includes a grandchild, so a parent that freed just its direct children
	// would leave one behind.
	child->AddChild(new LoggingView("grandchild", NULL, &alive));
	parent->AddChild(new LoggingView("second", NULL, &alive));
	ASSERT_EQ(alive, 4);
	delete parent;
	EXPECT_EQ(alive, 0);
}

TEST(ViewTreeTest, RemovedChildBelongsToTheCaller)
{
	int alive = 0;
	auto* parent = new LoggingView("parent", NULL, &alive);
	auto* child = new LoggingView("child", NULL, &alive);
	parent->AddChild(child);
	// Removal hands ownership back: from here on the parent's destructor no longer reaches child,
	// and the test has to delete it itself.
	EXPECT_TRUE(child->RemoveSelf());
	EXPECT_EQ(child->Parent(), nullptr);
	EXPECT_FALSE(parent->RemoveChild(child)) << "not a child any more";
	delete parent;
	EXPECT_EQ(alive, 1) << "the removed child survives its old parent";
	delete child;
}

TEST(ViewTreeTest, SiblingsOrderAndLookUps)
{
	// The parent lives on the stack and frees its heap-allocated children when it goes out of
	// scope, which is why nothing is deleted below.
	BView parent(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE, 0);
	auto* a = new BView(BRect(), "a", B_FOLLOW_NONE, 0);
	auto* c = new BView(BRect(), "c", B_FOLLOW_NONE, 0);
	auto* b = new BView(BRect(), "b", B_FOLLOW_NONE, 0);
	parent.AddChild(a);
	parent.AddChild(c);
	// Added last but inserted in front of c, so the order becomes a, b, c and differs from the
	// order of the calls.
	parent.AddChild(b, c);  // before c
	auto* deep = new BView(BRect(), "deep", B_FOLLOW_NONE, 0);
	b->AddChild(deep);

	ASSERT_EQ(parent.CountChildren(), 3);
	EXPECT_EQ(parent.ChildAt(0), a);
	EXPECT_EQ(parent.ChildAt(1), b);
	EXPECT_EQ(parent.ChildAt(2), c);
	EXPECT_EQ(parent.ChildAt(3), nullptr);
	EXPECT_EQ(parent.ChildAt(-1), nullptr);
	EXPECT_EQ(a->NextSibling(), b);
	EXPECT_EQ(c->NextSibling(), nullptr);
	EXPECT_EQ(b->PreviousSibling(), a);
	EXPECT_EQ(a->PreviousSibling(), nullptr);
	// The search goes below the direct children, as deep sits under b, and it starts with the view
	// itself, as the next line shows.
	EXPECT_EQ(parent.FindView("deep"), deep);
	EXPECT_EQ(parent.FindView("parent"), &parent);
	EXPECT_EQ(parent.FindView("missing"), nullptr);
	EXPECT_EQ(parent.FindView(nullptr), nullptr);
	EXPECT_EQ(deep->Parent(), b);
}

TEST_F(HiddenWindowTest, AttachAndDetachHooksRunInThePlatformsOrder)
{
	// Local to the test, so it is gone before TearDown quits the window. The views that log into
	// it must therefore be removed and deleted before the test returns.
	std::vector<std::string> log;
	auto* top = new LoggingView("top", &log);
	auto* left = new LoggingView("left", &log);
	left->AddChild(new LoggingView("leaf", &log));
	top->AddChild(left);
	top->AddChild(new LoggingView("right", &log));

	fWindow->AddChild(top);
	// Two walks over the tree: the first calls a parent before its children, the second calls the
	// children first, so a view's AllAttached can rely on its whole subtree being attached.
	std::vector<std::string> attached = {
	    "attached top",      "attached left",     "attached leaf",      "attached right",
	    "all-attached leaf", "all-attached left", "all-attached right", "all-attached top"};
	EXPECT_EQ(log, attached);
	EXPECT_EQ(top->Window(), fWindow);
	EXPECT_EQ(top->Parent(), nullptr) << "a top-level view has no parent view";
	EXPECT_EQ(fWindow->FindView("leaf")->Window(), fWindow);

	log.clear();
	EXPECT_TRUE(fWindow->RemoveChild(top));
	// Detaching uses the same two orders as attaching, not their reverse.
	std::vector<std::string> detached = {
	    "detached top",      "detached left",     "detached leaf",      "detached right",
	    "all-detached leaf", "all-detached left", "all-detached right", "all-detached top"};
	EXPECT_EQ(log, detached);
	EXPECT_EQ(fWindow->FindView("leaf"), nullptr);
	EXPECT_EQ(left->Window(), nullptr);
	delete top;
}

TEST_F(HiddenWindowTest, AddingToAnAttachedViewAttachesTheNewSubtree)
{
	auto* top = new LoggingView("top", &fLog);
	fWindow->AddChild(top);
	// Drops the entries from attaching top, so that what follows shows that top gets no second
	// call when a subtree joins it.
	fLog.clear();
	auto* late = new LoggingView("late", &fLog);
	late->AddChild(new LoggingView("inner", &fLog));
	top->AddChild(late);
	std::vector<std::string> expected = {"attached late", "attached inner", "all-attached inner",
	                                     "all-attached late"};
	EXPECT_EQ(fLog, expected);
}

TEST_F(HiddenWindowTest, TheWindowDeletesItsViewsWhenItQuits)
{
	int alive = 0;
	auto* top = new LoggingView("top", NULL, &alive);
	top->AddChild(new LoggingView("child", NULL, &alive));
	fWindow->AddChild(top);
	fWindow->Quit();
	EXPECT_EQ(alive, 0);
	// The old window is gone and TearDown will call Quit on fWindow, so a fresh locked window has
	// to take its place.
	fWindow = new BWindow(BRect(0, 0, 9, 9), "next", B_TITLED_WINDOW, 0);
	fWindow->Lock();
}

TEST_F(HiddenWindowTest, ShowAndHideNestAndIsHiddenLooksAtAncestorsAndTheWindow)
{
	auto* parent = new BView(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE, 0);
	auto* child = new BView(BRect(0, 0, 9, 9), "child", B_FOLLOW_NONE, 0);
	parent->AddChild(child);
	fWindow->AddChild(parent);

	// Without an argument the look-up goes through all ancestors up to the window. With a view
	// given it stops there, so the unshown window no longer counts.
	EXPECT_TRUE(child->IsHidden()) << "the window is not shown yet";
	EXPECT_FALSE(child->IsHidden(child));
	EXPECT_FALSE(child->IsHidden(parent));

	parent->Hide();
	EXPECT_TRUE(child->IsHidden(parent)) << "an ancestor is hidden";
	EXPECT_FALSE(child->IsHidden(child)) << "looking from itself ignores the ancestors";
	// Second Hide on the same view: the nesting is now two deep, one Show brings it to one, still
	// hidden, and the next to zero.
	parent->Hide();
	parent->Show();
	EXPECT_TRUE(parent->IsHidden(parent)) << "hidden twice needs two shows";
	parent->Show();
	EXPECT_FALSE(parent->IsHidden(parent));
	EXPECT_FALSE(child->IsHidden(parent));
}

TEST(ViewTreeTest, ShowBeyondVisibleNeedsAsManyHides)
{
	BView view(BRect(0, 0, 9, 9), "view", B_FOLLOW_NONE, 0);
	EXPECT_FALSE(view.IsHidden());
	// Counting Hide as +1 and Show as -1, the calls go to -1, 0 and then 1, and the view is hidden
	// only above zero.
	view.Show();
	view.Hide();
	EXPECT_FALSE(view.IsHidden()) << "an extra Show is balanced by the next Hide";
	view.Hide();
	EXPECT_TRUE(view.IsHidden());
}

TEST_F(HiddenWindowTest, FrameHooksRunOnlyForViewsWithFrameEvents)
{
	// Both instances run the same overrides and differ only in their flags, so a missing entry can
	// be put down to B_FRAME_EVENTS.
	struct Framed : BView
	{
		Framed(const char* name, uint32 flags, std::vector<std::string>* log)
		    : BView(BRect(0, 0, 9, 9), name, B_FOLLOW_NONE, flags), fLog(log)
		{
		}
		void FrameMoved(BPoint where) override
		{
			fLog->push_back(std::string(Name()) + " moved " + std::to_string((int)where.x));
		}
		void FrameResized(float w, float) override
		{
			fLog->push_back(std::string(Name()) + " resized " + std::to_string((int)w));
		}
		std::vector<std::string>* fLog;
	};
	auto* with = new Framed("with", B_FRAME_EVENTS, &fLog);
	auto* without = new Framed("without", 0, &fLog);
	fWindow->AddChild(with);
	fWindow->AddChild(without);
	// The casts give the list one element type. Each view really changes once in position, 0 to 5,
	// and once in width, 9 to 19; the log is read right afterwards, so the hooks must have run
	// within these calls.
	for (BView* view : {(BView*)with, (BView*)without}) {
		view->MoveTo(5, 5);
		view->ResizeTo(19, 9);
		view->ResizeTo(19, 9);  // no change, no hook
	}
	std::vector<std::string> expected = {"with moved 5", "with resized 19"};
	EXPECT_EQ(fLog, expected);
}
