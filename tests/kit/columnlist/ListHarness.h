#ifndef _LIST_HARNESS_H
#define _LIST_HARNESS_H

// Test support for the column list view: a window on the headless display
// with one list in it, rows the test owns (a list never deletes them), and
// the list's parts in window coordinates, read in the window's thread.

#include <CLVColumn.h>
#include <CLVContainerView.h>
#include <CLVEasyItem.h>
#include <ColumnListView.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ControlHarness.h"

namespace harness {

struct ColumnSpec
{
	const char* label;
	float width;
	uint32 flags;
	float minWidth;
};

class ListWindowTest : public ControlWindowTest
{
protected:
	static constexpr uint32 kSelection = 0xb4b4b4;

	BWindow* MakeWindow() override
	{
		return new BWindow(BRect(100, 100, 579, 419), fTitle.c_str(), B_TITLED_WINDOW_LOOK,
		                   B_NORMAL_WINDOW_FEEL, 0);
	}

	// A list at frame (window coordinates) with the columns, sorted by
	// CLVEasyItem::CompareItems; call before Start.
	ColumnListView* AddList(BRect frame, const std::vector<ColumnSpec>& columns,
	                        border_style border = B_FANCY_BORDER)
	{
		CLVContainerView* container = NULL;
		fList = new ColumnListView(frame, &container, NULL, B_FOLLOW_ALL_SIDES,
		                           B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE,
		                           B_SINGLE_SELECTION_LIST, true, true, true, true, border);
		for (const ColumnSpec& spec : columns)
			fList->AddColumn(new CLVColumn(spec.label, spec.width, spec.flags, spec.minWidth));
		fList->SetSortFunction(CLVEasyItem::CompareItems);
		fContainer = container;
		fWindow->AddChild(container);
		return fList;
	}

	// A row with these texts (nullptr for an empty cell), owned by the test.
	CLVEasyItem* MakeRow(const std::vector<const char*>& texts, float minHeight = 20)
	{
		auto row = std::make_unique<CLVEasyItem>(0, false, false, minHeight);
		for (size_t i = 0; i < texts.size(); i++)
			row->SetColumnContent((int32)i, texts[i]);
		fRows.push_back(std::move(row));
		return static_cast<CLVEasyItem*>(fRows.back().get());
	}

	CLVEasyItem* AddRow(const std::vector<const char*>& texts)
	{
		CLVEasyItem* row = MakeRow(texts);
		InList([&] { fList->AddItem(row); });
		return row;
	}

	// Runs work on the list in the window's thread once the window runs,
	// in the test's thread before.
	void InList(const std::function<void()>& work)
	{
		if (fProbe != nullptr)
			EXPECT_TRUE(fProbe->Run(work));
		else
			work();
	}

	// The column's texts, row by row in the list's order.
	std::vector<std::string> ColumnTexts(int32 column)
	{
		std::vector<std::string> texts;
		InList([&] {
			for (int32 i = 0; i < fList->CountItems(); i++) {
				auto* row = dynamic_cast<CLVEasyItem*>(fList->ItemAt(i));
				const char* text = row != nullptr ? row->GetColumnContentText(column) : nullptr;
				texts.push_back(text != nullptr ? text : "");
			}
		});
		return texts;
	}

	// Where the list's rows start, in window coordinates.
	BPoint RowsOrigin()
	{
		BPoint origin;
		InList([&] { origin = fList->ConvertToWindow(fList->Bounds().LeftTop()); });
		return origin;
	}

	// A point on the header, dx pixels from the column's left edge (the
	// middle when dx is negative), in window coordinates.
	BPoint HeaderPoint(int32 column, float dx = -1)
	{
		BPoint point;
		InList([&] {
			BView* header = fList->HeaderView();
			float left = fList->ColumnLeft(column);
			float width = fList->ColumnAt(column)->Width();
			float x = dx < 0 ? left + width / 2 : left + dx;
			point = header->ConvertToWindow(BPoint(x, header->Bounds().Height() / 2));
		});
		return point;
	}

	void ClickHeader(int32 column, uint32 modifiers = 0)
	{
		Click(HeaderPoint(column), modifiers);
		Settle();
	}

	// Presses at from, moves to each point and releases at the last.
	void Drag(BPoint from, const std::vector<BPoint>& path)
	{
		Display().InjectMouseDown(fId, from, B_PRIMARY_MOUSE_BUTTON);
		for (BPoint point : path)
			Display().InjectMouseMoved(fId, point, B_PRIMARY_MOUSE_BUTTON);
		Display().InjectMouseUp(fId, path.empty() ? from : path.back());
		Settle();
	}

	ColumnListView* fList = NULL;
	CLVContainerView* fContainer = NULL;
	std::vector<std::unique_ptr<CLVListItem>> fRows;
};

}  // namespace harness

#endif  // _LIST_HARNESS_H
