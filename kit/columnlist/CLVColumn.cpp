/*
 * Holds a column's label, width, sort mode and cell flags. A setter that finds its value unchanged
 * returns at once. Otherwise it stores the value before telling the parent list, if there is one,
 * so the list can already read the new state.
 */
#include <CLVColumn.h>

#include <ColumnListView.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSmallestWidth = 4;

}  // namespace

CLVColumn::CLVColumn(const char* label, float width, uint32 flags, float minWidth)
    : fLabel(label != NULL ? label : ""),
      fWidth(0),
      fMinWidth(std::max(std::round(minWidth), kSmallestWidth)),
      fFlags(flags),
      fSortMode(NoSort),
      fCellFlags(CLV_CELL_TRUNCATE),
      fParent(NULL)
{
	// std::max keeps its first argument when that is NaN, so a NaN minWidth passes the clamp above
	// and is caught here.
	if (std::isnan(fMinWidth))
		fMinWidth = kSmallestWidth;
	fWidth = std::isnan(width) ? fMinWidth : std::max(std::round(width), fMinWidth);
}

CLVColumn::~CLVColumn() = default;

void CLVColumn::SetWidth(float width)
{
	if (std::isnan(width))
		return;
	width = std::max(std::round(width), fMinWidth);
	if (width == fWidth)
		return;
	fWidth = width;
	if (fParent != NULL)
		fParent->_ColumnWidthChanged(this);
}

void CLVColumn::SetSortMode(CLVSortMode mode)
{
	if (mode == fSortMode)
		return;
	fSortMode = mode;
	if (fParent != NULL)
		fParent->_ColumnSortModeChanged(this);
}

void CLVColumn::SetCellFlags(uint8 flags)
{
	flags &= CLV_CELL_TRUNCATE | CLV_CELL_RIGHT_JUSTIFY | CLV_CELL_SHARED;
	if (flags == fCellFlags)
		return;
	fCellFlags = flags;
	if (fParent != NULL)
		fParent->_ColumnCellFlagsChanged();
}
