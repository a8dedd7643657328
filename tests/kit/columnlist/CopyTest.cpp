// Ctrl+C in a list: the selected row's whole texts, uncut, separated by
// tabs in the columns' display order, go to the desktop's clipboard; with
// nothing selected the clipboard keeps what it had.

#include <ClipboardText.h>

#include <gtest/gtest.h>

#include "ListHarness.h"

using harness::Display;

namespace {

// Drives the copy key from click to clipboard. SetUp starts a list of two rows and puts a marker
// text on the clipboard; SelectAndCopy clicks a row and presses the key, and the tests compare the
// clipboard with the expected line. The marker must be there before the key press, since an
// untouched clipboard is recognised by it.
constexpr const char* kSignature = "ET SCAN Suspicious inbound to MSSQL port 1433 (2010935)";
constexpr uint32 kCtrl = B_COMMAND_KEY | B_CONTROL_KEY | B_LEFT_CONTROL_KEY;

class CopyTest : public harness::ListWindowTest
{
protected:
	void SetUp() override
	{
		ListWindowTest::SetUp();
		AddList(BRect(20, 30, 419, 230), {{"SID", 30, CLV_SORT_KEYABLE, 20},
		                                  {"Description", 60, CLV_SORT_KEYABLE, 20},
		                                  {"Source", 90, CLV_SORT_KEYABLE, 20}});
		fList->AddItem(MakeRow({"1", kSignature, "10.0.0.1"}));
		// The literal is split before the e because a hex escape takes in as many hex digits as
		// follow it, so the e would become part of the number.
		fList->AddItem(MakeRow({"2", nullptr,
		                        "Gr\xC3\xBC\xC3\x9F"
		                        "e \xE2\x80\x94 192.168.1.1"}));
		ASSERT_NO_FATAL_FAILURE(Start());
		Activate();
		Display().SetClipboardText("before");
	}

	void SelectAndCopy(int32 row)
	{
		// Rows are 20 pixels high, so row 1 is clicked at y 30, its middle.
		Click(RowsOrigin() + BPoint(10, 20 * row + 10));
		Key("c", kCtrl);
	}
};

}  // namespace

TEST_F(CopyTest, CtrlCPutsTheWholeTextsSeparatedByTabs)
{
	SelectAndCopy(0);
	EXPECT_EQ(Display().ClipboardText(), std::string("1\t") + kSignature + "\t10.0.0.1")
	    << "the description is cut on screen but whole on the clipboard";
	EXPECT_EQ(BPrivate::ClipboardText(), Display().ClipboardText()) << "through the kit's call";
}

TEST_F(CopyTest, EmptyCellsAndOtherScriptsCopyAsTheyAre)
{
	SelectAndCopy(1);
	EXPECT_EQ(Display().ClipboardText(),
	          "2\t\tGr\xC3\xBC\xC3\x9F"
	          "e \xE2\x80\x94 192.168.1.1");
}

TEST_F(CopyTest, TheColumnsComeInTheirDisplayOrder)
{
	InList([&] {
		// Position 0 shows column 2, so the address comes first, then the SID and the description.
		int32 order[] = {2, 0, 1};
		ASSERT_TRUE(fList->SetDisplayOrder(order));
	});
	SelectAndCopy(0);
	EXPECT_EQ(Display().ClipboardText(), std::string("10.0.0.1\t1\t") + kSignature);
}

TEST_F(CopyTest, NothingSelectedOrNoCtrlLeavesTheClipboard)
{
	// This press must come before the click: once row 0 is selected, the missing modifier is what
	// keeps the clipboard unchanged.
	Key("c", kCtrl);
	EXPECT_EQ(Display().ClipboardText(), "before") << "no row selected";
	Click(RowsOrigin() + BPoint(10, 10));
	Key("c");
	EXPECT_EQ(Display().ClipboardText(), "before") << "a plain c copies nothing";
}
