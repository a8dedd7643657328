/*
 * The first row fixes the cell count; a later row that differs is refused before anything is
 * appended.
 */
#include "RowBatch.h"

bool RowBatch::Add(std::span<const std::string_view> cells)
{
	if (fRows == 0)
		fCellsPerRow = cells.size();
	if (cells.size() != fCellsPerRow)
		return false;
	for (std::string_view cell : cells) {
		fText.append(cell);
		fText.push_back('\0');
		fLengths.push_back(static_cast<uint32>(cell.size()));
	}
	fRows++;
	return true;
}
