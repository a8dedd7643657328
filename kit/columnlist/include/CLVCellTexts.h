#ifndef _CLV_CELL_TEXTS_H
#define _CLV_CELL_TEXTS_H

// The texts of one row's cells, kept in a single block of memory, so a row
// costs one allocation however many cells it has. Each cell keeps its text
// (a copy, NUL-terminated) and two flags; a cell never set, or set to NULL
// or "", is empty.
//
// The block holds a small header, one entry per cell up to the highest cell
// set, and the texts. A text that grows moves to the end of the block; the
// room it leaves is reclaimed when it would double the block.
//
// Lifetime: its row's. Thread: its row's user (the list's window).

#include <cstddef>
#include <string_view>

#include <SupportDefs.h>

namespace BPrivate {

class CLVCellTexts
{
public:
	enum {
		kTruncate = 0x1,
		kRightJustify = 0x2,
	};
	// Cells beyond this many are refused: a row is a line of a list, not a
	// store of any size.
	static constexpr int32 kMaxCells = 1024;
	// Longer texts keep this many bytes, cut at a character boundary.
	static constexpr size_t kMaxTextBytes = (1u << 30) - 1;

	CLVCellTexts() = default;
	~CLVCellTexts();
	CLVCellTexts(const CLVCellTexts&) = delete;
	CLVCellTexts& operator=(const CLVCellTexts&) = delete;

	// False (and nothing changed) for a cell out of range or without
	// memory for the text.
	bool Set(int32 cell, std::string_view text, uint8 flags);
	// "" for an empty cell or one never set.
	std::string_view Text(int32 cell) const;
	// NULL for an empty cell.
	const char* CString(int32 cell) const;
	uint8 Flags(int32 cell) const;
	int32 CountCells() const;
	// The bytes the block takes.
	size_t BlockBytes() const;

private:
	struct Header;
	struct Cell;

	Header* _Header() const;
	Cell* _Cells() const;
	char* _TextArea() const;
	bool _Reserve(uint32 cells, size_t textBytes);
	bool _Grow(size_t blockBytes);
	void _Compact();

	char* fBlock = nullptr;
};

}  // namespace BPrivate

#endif  // _CLV_CELL_TEXTS_H
