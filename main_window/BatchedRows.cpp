/*
 * Collects rows in one pending batch and reports it when full.
 */
#include "BatchedRows.h"

void BatchedRows::AddRow(std::span<const std::string_view> cells)
{
	if (!fBatch.Add(cells)) {
		Flush();
		static_cast<void>(fBatch.Add(cells));
	}
	if (fBatch.CountRows() >= kBatchRows)
		Flush();
}

void BatchedRows::Withdraw()
{
	// Drops unsent rows first, so the destructor's Flush() cannot report them after the
	// withdrawal.
	fBatch = RowBatch();
	fSinks.Report(RefreshReport(RefreshReport::kWithdraw, fList));
}

void BatchedRows::Flush()
{
	if (fBatch.IsEmpty())
		return;
	RefreshReport report(RefreshReport::kRows, fList);
	report.rows = std::move(fBatch);
	fSinks.Report(std::move(report));
	fBatch = RowBatch();
}
