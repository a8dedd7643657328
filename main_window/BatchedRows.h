#ifndef BATCHED_ROWS_H
#define BATCHED_ROWS_H

// A fetch's rows for one of the main window's lists, gathered on the
// refresh looper's thread into batches of up to kBatchRows rows, each
// handed to the window as one report, so the list fills as the result
// comes without a message for every row. Flush() hands over what is left
// when the fetch returns. Withdraw() tells the window to take back what the
// fetch added (the list was emptied when the refresh began, and only this
// fetch fills it).
//
// Owner: the looper, for one fetch. Thread: the looper's.

#include "RefreshSinks.h"
#include "RowSink.h"

class BatchedRows : public RowSink
{
public:
	static constexpr int32 kBatchRows = 1024;

	BatchedRows(RefreshSinks& sinks, RefreshReport::List list) : fSinks(sinks), fList(list) {}
	~BatchedRows() override { Flush(); }

	void AddRow(std::span<const std::string_view> cells) override;
	void Withdraw() override;
	void Flush();

private:
	RefreshSinks& fSinks;
	RefreshReport::List fList;
	RowBatch fBatch;
};

#endif  // BATCHED_ROWS_H
