// The main window's four result lists as its FormCreate makes them: their
// frames in their boxes, headers and columns, how they follow a wider
// window, a header click sorting the counts as text; and the rows DemoItem
// and MainItems.

#include <Box.h>
#include <CLVContainerView.h>
#include <CLVEasyItem.h>
#include <ColumnListView.h>
#include <ScrollBar.h>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "DemoItem.h"
#include "FormView.h"
#include "MainItems.h"
#include "main_window/MainWindowHarness.h"

using harness::Display;
using harness::Hex;

namespace {

// Checks the four lists at three levels: as built, after a resize or click in the running window,
// and as single rows without any window. The fixture copies the form's pointers in SetUp but does
// not start the window, so the first test reads the lists directly while the next two call Start()
// themselves. ListFrame and ExpectColumns turn a list into plain rectangles and column values that
// can be compared. After Start(), the list state that is compared is collected inside fProbe->Run
// and checked once that returns.
struct Column
{
	const char* label;
	float width;
	uint32 flags;
	float minWidth;
};

// The real main window, its lists and the boxes they stand in.
class ResultListsTest : public harness::MainWindowTest
{
protected:
	void SetUp() override
	{
		// Has to come first: fForm is null until the base class has made the window, and each line
		// below reads through it.
		MainWindowTest::SetUp();
		fBackground = fForm->FormView;
		fSourcesBox = fForm->Box11;
		fDetectionsBox = fForm->Box111;
		fDatesBox = fForm->Box112;
		fSources = fForm->clvSources;
		fDetections = fForm->clvDetections;
		fDates = fForm->clvDates;
		fAlerts = fForm->clvAlerts;
	}

	// Compares position by position, so the order of columns is checked too. The two alert columns
	// both labelled "Port" are told apart only by their index.
	void ExpectColumns(ColumnListView* list, const std::vector<Column>& columns, const char* name)
	{
		// A wrong count leaves this helper at once, which keeps columns[i] within the vector. It
		// ends only the helper, and the calling test goes on to the next list.
		ASSERT_EQ(list->CountColumns(), (int32)columns.size()) << name;
		for (int32 i = 0; i < list->CountColumns(); i++) {
			CLVColumn* column = list->ColumnAt(i);
			EXPECT_STREQ(column->GetLabel(), columns[i].label) << name << " column " << i;
			EXPECT_EQ(column->Width(), columns[i].width) << name << " column " << i;
			EXPECT_EQ(column->Flags(), columns[i].flags) << name << " column " << i;
			EXPECT_EQ(column->MinWidth(), columns[i].minWidth) << name << " column " << i;
			EXPECT_EQ(column->SortMode(), NoSort) << name << " starts unsorted";
		}
	}

	// Frame of the header and rows together, in the parent's coordinates.
	static BRect ListFrame(ColumnListView* list)
	{
		// The list's own frame covers the rows alone and is relative to its container. Raising the
		// top by the header's height and shifting by the container's corner gives a frame in the
		// box or background around it.
		BRect rows = list->Frame();
		BPoint inset = list->Container()->Frame().LeftTop();
		return BRect(rows.left, rows.top - list->HeaderHeight(), rows.right, rows.bottom)
		    .OffsetByCopy(inset.x, inset.y);
	}

	BView* fBackground = NULL;
	BBox* fSourcesBox = NULL;
	BBox* fDetectionsBox = NULL;
	BBox* fDatesBox = NULL;
	ColumnListView* fSources = NULL;
	ColumnListView* fDetections = NULL;
	ColumnListView* fDates = NULL;
	ColumnListView* fAlerts = NULL;
};

}  // namespace

TEST_F(ResultListsTest, TheFourListsStandInTheirBoxesWithTheirColumns)
{
	EXPECT_EQ(ListFrame(fSources), BRect(5, 15, 154, 197));
	EXPECT_EQ(ListFrame(fDetections), BRect(5, 15, 151, 197));
	EXPECT_EQ(ListFrame(fDates), BRect(5, 15, 151, 197));
	EXPECT_EQ(ListFrame(fAlerts), BRect(10, 290, 705, 540));
	EXPECT_EQ(fSources->Container()->Parent(), fSourcesBox);
	EXPECT_EQ(fDetections->Container()->Parent(), fDetectionsBox);
	EXPECT_EQ(fDates->Container()->Parent(), fDatesBox);
	EXPECT_EQ(fAlerts->Container()->Parent(), fBackground);
	// These modes decide the resize test below: the two B_FOLLOW_NONE lists keep their frames
	// there, and the other two move their right edges.
	EXPECT_EQ(fSources->Container()->ResizingMode(), (uint32)B_FOLLOW_NONE);
	EXPECT_EQ(fDetections->Container()->ResizingMode(), (uint32)B_FOLLOW_LEFT_RIGHT);
	EXPECT_EQ(fDates->Container()->ResizingMode(), (uint32)B_FOLLOW_NONE);
	EXPECT_EQ(fAlerts->Container()->ResizingMode(), (uint32)B_FOLLOW_ALL_SIDES);
	for (ColumnListView* list : {fSources, fDetections, fDates, fAlerts}) {
		EXPECT_STREQ(list->Name(), "") << "no view name";
		EXPECT_EQ(list->Flags(), 0x26000000u);
		EXPECT_EQ(list->ListType(), B_SINGLE_SELECTION_LIST);
		EXPECT_TRUE(list->IsHierarchical());
		EXPECT_EQ(list->Container()->Border(), B_FANCY_BORDER);
		// ScrollBar() returns the bar that targets the view asked, so the vertical bar must target
		// the rows and the horizontal one the container.
		EXPECT_NE(list->ScrollBar(B_VERTICAL), nullptr);
		EXPECT_NE(list->Container()->ScrollBar(B_HORIZONTAL), nullptr);
		EXPECT_TRUE(list->Container()->HasCorner());
		EXPECT_EQ(list->CountItems(), 0) << "lists start empty";
	}
	ExpectColumns(fSources, {{"Source", 90, 0xC01, 50}, {"Count", 50, 0xC01, 20}}, "sources");
	// These columns total 240 pixels in a frame 147 wide, so they start out wider than their list.
	ExpectColumns(fDetections, {{"Type", 190, 0xC01, 50}, {"Count", 50, 0xC01, 20}}, "detections");
	ExpectColumns(fDates, {{"Date", 90, 0xC01, 50}, {"Count", 50, 0xC01, 20}}, "dates");
	ExpectColumns(fAlerts,
	              {{"SID", 25, 0x801, 20},
	               {"Description", 240, 0x801, 20},
	               {"Type", 40, 0x801, 20},
	               {"Source", 90, 0x801, 20},
	               {"Port", 40, 0x801, 20},
	               {"Destination", 90, 0x801, 20},
	               {"Port", 40, 0x801, 20},
	               {"Date/Time", 120, 0x801, 20}},
	              "alerts");
	// The sum of the widths above: 25 + 240 + 40 + 90 + 40 + 90 + 40 + 120 = 685.
	EXPECT_EQ(fAlerts->ColumnsWidth(), 685);
}

TEST_F(ResultListsTest, AWiderWindowWidensTheDetectionsAndTheAlerts)
{
	ASSERT_NO_FATAL_FAILURE(Start());
	// 100 pixels wider than the first size, 729, at the same height. The right edges therefore go
	// from 151 to 251 and from 705 to 805, while no bottom edge moves.
	Display().InjectResized(fId, 829, 607);
	Settle();
	BRect sources, detections, dates, alerts;
	ASSERT_TRUE(fProbe->Run([&] {
		sources = ListFrame(fSources);
		detections = ListFrame(fDetections);
		dates = ListFrame(fDates);
		alerts = ListFrame(fAlerts);
	}));
	EXPECT_EQ(sources, BRect(5, 15, 154, 197));
	EXPECT_EQ(detections, BRect(5, 15, 251, 197));
	EXPECT_EQ(dates, BRect(5, 15, 151, 197));
	EXPECT_EQ(alerts, BRect(10, 290, 805, 540));
}

TEST_F(ResultListsTest, ANewWindowShowsTheHeadersAndACountClickSortsAsText)
{
	char key[32], count[32];
	// The vector owns the rows and the list holds plain pointers to them, so the list has to be
	// emptied before the vector goes away at the end of the test.
	std::vector<std::unique_ptr<DemoItem>> rows;
	for (const char* value : {"9", "10", "2"}) {
		// Both buffers are overwritten on each pass, which works only because a row keeps its own
		// copy of the texts.
		strcpy(key, "192.168.1.1");
		strcpy(count, value);
		rows.push_back(std::make_unique<DemoItem>(0, false, false, key, count));
		fSources->AddItem(rows.back().get());
	}
	ASSERT_NO_FATAL_FAILURE(Start());
	BPoint header = fSources->HeaderView()->ConvertToWindow(BPoint(0, 0));
	EXPECT_EQ(Hex(Pixel((int32)header.x + 60, (int32)header.y + 3)), Hex(kPanel));
	// Source is 90 pixels wide, so x = 115 falls 25 pixels into Count, the middle of its 50.
	Click(fSources->HeaderView()->ConvertToWindow(BPoint(90 + 25, 5)));
	std::vector<std::string> counts;
	ASSERT_TRUE(fProbe->Run([&] {
		for (int32 i = 0; i < fSources->CountItems(); i++)
			counts.push_back(
			    static_cast<CLVEasyItem*>(fSources->ItemAt(i))->GetColumnContentText(1));
	}));
	// Text order compares the first characters, so "10" comes before "2"; by number it would be 2,
	// 9, 10.
	EXPECT_EQ(counts, (std::vector<std::string>{"10", "2", "9"}));
	ASSERT_TRUE(fProbe->Run([&] { fSources->MakeEmpty(); }));
	EXPECT_STREQ(rows[0]->GetColumnContentText(0), "192.168.1.1") << "emptying deleted no row";
}

TEST(ResultRowsTest, RowsCopyTheirTextsAndAreTwentyPixelsAtLeast)
{
	char buffers[8][32];
	for (int32 i = 0; i < 8; i++)
		snprintf(buffers[i], sizeof(buffers[i]), "text %d", i);
	DemoItem demo(0, false, false, buffers[0], buffers[1]);
	MainItems alert(0, false, false, buffers[0], buffers[1], buffers[2], buffers[3], buffers[4],
	                buffers[5], buffers[6], buffers[7]);
	// Overwriting the sources after construction exposes a row that kept a pointer: it would now
	// read "reused".
	for (auto& buffer : buffers)
		strcpy(buffer, "reused");
	EXPECT_STREQ(demo.GetColumnContentText(0), "text 0");
	EXPECT_STREQ(demo.GetColumnContentText(1), "text 1");
	// A row of two texts has columns 0 and 1; asking beyond them gives null.
	EXPECT_EQ(demo.GetColumnContentText(2), nullptr);
	for (int32 i = 0; i < 8; i++)
		EXPECT_STREQ(alert.GetColumnContentText(i), ("text " + std::to_string(i)).c_str());
	EXPECT_EQ(demo.MinHeight(), 20);
	EXPECT_EQ(alert.MinHeight(), 20);
	EXPECT_EQ(alert.OutlineLevel(), 0u);
	EXPECT_FALSE(alert.IsSuperItem());
	char empty[1] = "";
	DemoItem blank(0, false, false, empty, nullptr);
	EXPECT_EQ(blank.GetColumnContentText(0), nullptr) << "an empty text is an empty cell";
}
