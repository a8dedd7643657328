// What the alert list costs at 10k, 100k and 1M rows of alert-like texts:
// making the rows, adding them, sorting by one key (a signature name with a
// few thousand distinct texts, or a time stamp nearly every row has its
// own), by two, turning the key round, jumping to any row and redrawing
// the rows in view, and scrolling by three rows through the headless
// display. The drawing benchmarks should not grow with the rows.
//
// Beside them, the rows the list keeps itself (AddRow) against rows made
// one by one (CLVEasyItem): the heap each takes per row, the time to add
// them, and the time to release a whole list of them (MakeEmpty for the
// stored rows; taking out and deleting every item, as the main window once
// did, for the others).

#include <CLVContainerView.h>
#include <CLVEasyItem.h>
#include <ColumnListView.h>
#include <ScrollBar.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "CLVCellTexts.h"
#include "ResultLists.h"
#include "support/AlertTexts.h"
#include "support/ShownWindow.h"

namespace {

typedef std::vector<std::unique_ptr<CLVEasyItem>> Rows;

std::unique_ptr<CLVEasyItem> make_row(alerts::AlertTexts& texts, uint32 index)
{
	auto row = std::make_unique<CLVEasyItem>(0, false, false, kResultRowHeight);
	std::vector<std::string> cells = texts.Row(index);
	for (int32 i = 0; i < alerts::kColumns; i++)
		row->SetColumnContent(i, cells[i].c_str(), true, false);
	return row;
}

// The same rows for every benchmark of a size, made once.
const Rows& rows_of(int64 count)
{
	static std::map<int64, Rows> made;
	Rows& rows = made[count];
	if (rows.empty()) {
		alerts::AlertTexts texts(42);
		for (int64 i = 0; i < count; i++)
			rows.push_back(make_row(texts, (uint32)i));
	}
	return rows;
}

// The alert list, as the main window makes it, holding count rows; in no
// window.
struct AlertList
{
	explicit AlertList(int64 count)
	{
		list = MakeResultList(kAlertListFrame, B_FOLLOW_ALL_SIDES, &container);
		AddAlertColumns(list);
		list->SetSortFunction(CLVEasyItem::CompareItems);
		for (const auto& row : rows_of(count))
			list->AddItem(row.get());
	}
	~AlertList() { delete container; }

	CLVContainerView* container = NULL;
	ColumnListView* list = NULL;
};

void BM_MakeRows(benchmark::State& state)
{
	alerts::AlertTexts texts(42);
	std::vector<std::vector<std::string>> cells;
	for (int64 i = 0; i < state.range(0); i++)
		cells.push_back(texts.Row((uint32)i));
	for (auto _ : state) {
		Rows rows;
		rows.reserve(cells.size());
		for (const auto& row : cells) {
			rows.push_back(std::make_unique<CLVEasyItem>(0, false, false, kResultRowHeight));
			for (int32 i = 0; i < alerts::kColumns; i++)
				rows.back()->SetColumnContent(i, row[i].c_str(), true, false);
		}
		state.PauseTiming();
		rows.clear();
		state.ResumeTiming();
	}
	// One row's texts live in one block: how big it is.
	BPrivate::CLVCellTexts block;
	for (int32 i = 0; i < alerts::kColumns; i++)
		(void)block.Set(i, cells[0][i], 0);
	state.counters["text_block_bytes"] = (double)block.BlockBytes();
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeRows)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_AddItems(benchmark::State& state)
{
	const Rows& rows = rows_of(state.range(0));
	AlertList alerts(0);
	for (auto _ : state) {
		for (const auto& row : rows)
			alerts.list->AddItem(row.get());
		state.PauseTiming();
		alerts.list->MakeEmpty();
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddItems)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Each sort ranks the key columns' texts anew (SortItems forgets them).
void sort_by(benchmark::State& state, const std::vector<int32>& keys)
{
	AlertList alerts(state.range(0));
	alerts.list->SetSortKey(keys[0]);
	for (size_t i = 1; i < keys.size(); i++)
		alerts.list->AddSortKey(keys[i]);
	for (auto _ : state)
		alerts.list->SortItems();
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortBySignature(benchmark::State& state)
{
	sort_by(state, {alerts::kSignature});
}
BENCHMARK(BM_SortBySignature)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SortByTime(benchmark::State& state)
{
	sort_by(state, {alerts::kTime});
}
BENCHMARK(BM_SortByTime)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SortBySourceThenTime(benchmark::State& state)
{
	sort_by(state, {alerts::kSource, alerts::kTime});
}
BENCHMARK(BM_SortBySourceThenTime)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

void BM_SortBySignatureThenTime(benchmark::State& state)
{
	sort_by(state, {alerts::kSignature, alerts::kTime});
}
BENCHMARK(BM_SortBySignatureThenTime)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// A plain sort by strcasecmp through the same list, for comparison.
int plain_strcasecmp(const CLVListItem* a, const CLVListItem* b, int32 column)
{
	return CLVEasyItem::CompareItems(a, b, column);
}

void BM_SortByTimeThroughTheFunction(benchmark::State& state)
{
	AlertList alerts(state.range(0));
	alerts.list->SetSortFunction(plain_strcasecmp);
	alerts.list->SetSortKey(alerts::kTime);
	for (auto _ : state)
		alerts.list->SortItems();
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortByTimeThroughTheFunction)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// Turning the only key round: a reversal of the sorted rows.
void BM_ReverseTheKey(benchmark::State& state)
{
	AlertList alerts(state.range(0));
	alerts.list->SetSortKey(alerts::kTime);
	bool descending = false;
	for (auto _ : state) {
		descending = !descending;
		alerts.list->SetSortMode(alerts::kTime, descending ? Descending : Ascending);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReverseTheKey)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The alert list, as the main window makes it, in a shown main-window-sized
// window.
struct ShownAlertList
{
	ShownAlertList(int64 count, const std::string& title)
	    : list(_MakeList(count, &container)),
	      shown(BRect(13, 40, 741, 646), title.c_str(), container, B_DOCUMENT_WINDOW_LOOK)
	{
	}

	static ColumnListView* _MakeList(int64 count, CLVContainerView** container)
	{
		ColumnListView* made = MakeResultList(kAlertListFrame, B_FOLLOW_ALL_SIDES, container);
		AddAlertColumns(made);
		for (const auto& row : rows_of(count))
			made->AddItem(row.get());
		return made;
	}

	CLVContainerView* container = NULL;
	ColumnListView* list;
	bench::ShownWindow shown;
};

// A jump to a row anywhere redraws every row in view.
void BM_JumpAndRedraw(benchmark::State& state)
{
	ShownAlertList alerts(state.range(0), "jump " + std::to_string(state.range(0)));
	alerts::AlertTexts random(3);
	for (auto _ : state) {
		int32 row = (int32)(random.Next() % (uint64)state.range(0));
		if (!alerts.shown.Present(
		        [&] { alerts.list->ScrollBar(B_VERTICAL)->SetValue((float)row); })) {
			state.SkipWithError("no frame");
			break;
		}
	}
}
BENCHMARK(BM_JumpAndRedraw)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Three rows at a time, as a notch of the wheel scrolls: the rows in view
// move and only three are drawn.
void BM_ScrollThreeRows(benchmark::State& state)
{
	ShownAlertList alerts(state.range(0), "scroll " + std::to_string(state.range(0)));
	float first = (float)(state.range(0) / 2);
	for (auto _ : state) {
		first += 3;
		if (!alerts.shown.Present([&] { alerts.list->ScrollBar(B_VERTICAL)->SetValue(first); })) {
			state.SkipWithError("no frame");
			break;
		}
	}
	state.counters["damage_px"] = (double)alerts.shown.LastDamagePixels();
}
BENCHMARK(BM_ScrollThreeRows)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The bytes the heap hands out now, mapped blocks included.
double heap_bytes()
{
	struct mallinfo2 info = mallinfo2();
	return (double)(info.uordblks + info.hblkhd);
}

std::vector<std::vector<std::string>> cells_of(int64 count)
{
	alerts::AlertTexts texts(42);
	std::vector<std::vector<std::string>> cells;
	for (int64 i = 0; i < count; i++)
		cells.push_back(texts.Row((uint32)i));
	return cells;
}

void add_stored(ColumnListView* list, const std::vector<std::vector<std::string>>& cells)
{
	std::string_view views[alerts::kColumns];
	for (const auto& row : cells) {
		for (int32 i = 0; i < alerts::kColumns; i++)
			views[i] = row[i];
		list->AddRow(views);
	}
}

double text_bytes(const std::vector<std::vector<std::string>>& cells)
{
	double bytes = 0;
	for (const auto& row : cells) {
		for (const std::string& cell : row)
			bytes += (double)cell.size();
	}
	return bytes;
}

// Stored rows: made and added in one step, measured by the heap.
void BM_StoreRows(benchmark::State& state)
{
	std::vector<std::vector<std::string>> cells = cells_of(state.range(0));
	double perRow = 0;
	double listBytes = 0;
	for (auto _ : state) {
		AlertList alerts(0);
		double before = heap_bytes();
		add_stored(alerts.list, cells);
		state.PauseTiming();
		perRow = (heap_bytes() - before) / (double)cells.size();
		listBytes = (double)alerts.list->RowBytes() / (double)cells.size();
		state.ResumeTiming();
	}
	state.counters["heap_per_row"] = perRow;
	state.counters["list_per_row"] = listBytes;
	state.counters["text_per_row"] = text_bytes(cells) / (double)cells.size();
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreRows)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Rows made one by one as CLVEasyItems and added: what each took before the
// list kept its own.
void BM_ItemRows(benchmark::State& state)
{
	std::vector<std::vector<std::string>> cells = cells_of(state.range(0));
	double perRow = 0;
	for (auto _ : state) {
		AlertList alerts(0);
		double before = heap_bytes();
		Rows rows;
		for (const auto& row : cells) {
			rows.push_back(std::make_unique<CLVEasyItem>(0, false, false, kResultRowHeight));
			for (int32 i = 0; i < alerts::kColumns; i++)
				rows.back()->SetColumnContent(i, row[i].c_str(), true, false);
			alerts.list->AddItem(rows.back().get());
		}
		state.PauseTiming();
		perRow = (heap_bytes() - before) / (double)cells.size();
		alerts.list->MakeEmpty();
		rows.clear();
		state.ResumeTiming();
	}
	state.counters["heap_per_row"] = perRow;
	state.counters["text_per_row"] = text_bytes(cells) / (double)cells.size();
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ItemRows)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Releasing a list of stored rows: the chunks go.
void BM_ReleaseStoredRows(benchmark::State& state)
{
	std::vector<std::vector<std::string>> cells = cells_of(state.range(0));
	for (auto _ : state) {
		state.PauseTiming();
		AlertList alerts(0);
		add_stored(alerts.list, cells);
		state.ResumeTiming();
		alerts.list->MakeEmpty();
	}
}
BENCHMARK(BM_ReleaseStoredRows)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Releasing a list of items: every row taken out and deleted.
void BM_ReleaseItemRows(benchmark::State& state)
{
	std::vector<std::vector<std::string>> cells = cells_of(state.range(0));
	for (auto _ : state) {
		state.PauseTiming();
		AlertList alerts(0);
		std::vector<CLVEasyItem*> rows;
		for (const auto& row : cells) {
			rows.push_back(new CLVEasyItem(0, false, false, kResultRowHeight));
			for (int32 i = 0; i < alerts::kColumns; i++)
				rows.back()->SetColumnContent(i, row[i].c_str(), true, false);
			alerts.list->AddItem(rows.back());
		}
		state.ResumeTiming();
		alerts.list->MakeEmpty();
		for (CLVEasyItem* row : rows)
			delete row;
	}
}
BENCHMARK(BM_ReleaseItemRows)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
