#ifndef BENCH_ROWS_H
#define BENCH_ROWS_H

// List rows as the column list kit keeps them: one allocation per row that
// holds all its texts, each with its NUL, after a table of their offsets.
// BenchList is a row sink that keeps its rows until it is destroyed, as a
// list keeps them until it is emptied.

#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include <SupportDefs.h>

#include "RowSink.h"

class BenchRow
{
public:
	static BenchRow* Make(std::span<const std::string_view> cells)
	{
		size_t count = cells.size();
		size_t size = sizeof(BenchRow) + count * sizeof(uint32);
		for (std::string_view cell : cells)
			size += cell.size() + 1;
		void* memory = std::malloc(size);
		if (memory == nullptr)
			throw std::bad_alloc();
		BenchRow* row = new (memory) BenchRow(static_cast<uint32>(count));
		uint32* offsets = row->_Offsets();
		char* text = row->_Text();
		uint32 at = 0;
		for (size_t i = 0; i < count; i++) {
			offsets[i] = at;
			std::memcpy(text + at, cells[i].data(), cells[i].size());
			at += static_cast<uint32>(cells[i].size());
			text[at++] = '\0';
		}
		return row;
	}

	static void Free(BenchRow* row) { std::free(row); }

	const char* Cell(uint32 index) const
	{
		return index < fCount ? _Text() + _Offsets()[index] : "";
	}

private:
	explicit BenchRow(uint32 count) : fCount(count) {}

	uint32* _Offsets() { return reinterpret_cast<uint32*>(this + 1); }
	const uint32* _Offsets() const { return reinterpret_cast<const uint32*>(this + 1); }
	char* _Text() { return reinterpret_cast<char*>(_Offsets() + fCount); }
	const char* _Text() const { return reinterpret_cast<const char*>(_Offsets() + fCount); }

	uint32 fCount;
};

class BenchList : public RowSink
{
public:
	~BenchList() override { Withdraw(); }

	void AddRow(std::span<const std::string_view> cells) override
	{
		fRows.push_back(BenchRow::Make(cells));
	}

	void Withdraw() override
	{
		for (BenchRow* row : fRows)
			BenchRow::Free(row);
		fRows.clear();
	}

	size_t Count() const { return fRows.size(); }
	const BenchRow* Row(size_t index) const { return fRows[index]; }

private:
	std::vector<BenchRow*> fRows;
};

#endif  // BENCH_ROWS_H
