#ifndef ROW_BATCH_H
#define ROW_BATCH_H

// A run of list rows handed from the refresh looper to the window in one
// piece: the cells' texts one after another, each followed by a NUL byte
// (as RowSink promises its sinks), and each cell's length. A batch carries
// rows of one shape only (two cells or eight), so one message stands for
// many rows and the window's queue sees a few hundred reports, not a
// million.
//
// Owner: whoever holds it; it moves from the looper to the window. Thread:
// one at a time.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <SupportDefs.h>

class RowBatch
{
public:
	// False, adding nothing, for a row whose shape differs from the first's.
	bool Add(std::span<const std::string_view> cells);
	size_t CellsPerRow() const { return fCellsPerRow; }
	int32 CountRows() const { return fRows; }
	bool IsEmpty() const { return fRows == 0; }

	// Calls visit with each row's cells, in the order they were added.
	template <class Visit>
	void ForEachRow(Visit&& visit) const;

private:
	std::string fText;
	std::vector<uint32> fLengths;
	size_t fCellsPerRow = 0;
	int32 fRows = 0;
};

template <class Visit>
void RowBatch::ForEachRow(Visit&& visit) const
{
	std::vector<std::string_view> cells(fCellsPerRow);
	size_t offset = 0;
	for (size_t first = 0; first < fLengths.size(); first += fCellsPerRow) {
		for (size_t cell = 0; cell < fCellsPerRow; cell++) {
			cells[cell] = std::string_view(fText.data() + offset, fLengths[first + cell]);
			offset += fLengths[first + cell] + 1;
		}
		visit(std::span<const std::string_view>(cells));
	}
}

#endif  // ROW_BATCH_H
