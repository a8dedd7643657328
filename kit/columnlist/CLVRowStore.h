#ifndef _CLV_ROW_STORE_H
#define _CLV_ROW_STORE_H

// The rows of one list. Every row has a number, the order it was added in,
// and a small record. A stored row's texts lie one after another in large
// chunks of memory, and its record holds where they start and each cell's
// length, so a million rows cost a few hundred allocations, not millions,
// and letting them go frees the chunks. A row the caller made (a
// CLVListItem) has a record that names it; it stays the caller's.
//
// A record is two 16-bit words of position and one 16-bit length per cell;
// a length that does not fit is kept aside. A cell whose texts repeat from
// row to row (a shared cell: a signature's name, a protocol) keeps each
// distinct text once, and its record holds the text's number in two words
// instead; the shared texts stay until the store is cleared.
//
// Thread: the list's.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SupportDefs.h>

class CLVListItem;

namespace BPrivate {

class CLVRowStore
{
public:
	// Rows beyond this many cells are refused.
	static constexpr int32 kMaxCells = 1024;
	// Longer texts keep this many bytes, cut at a character boundary.
	static constexpr size_t kMaxTextBytes = (1u << 30) - 1;

	CLVRowStore();
	~CLVRowStore();
	CLVRowStore(const CLVRowStore&) = delete;
	CLVRowStore& operator=(const CLVRowStore&) = delete;

	// Which cells are shared (true) from the next first row on: the rows
	// stored already keep how they were stored.
	void ShareCells(const std::vector<bool>& shared) { fWantShared = shared; }
	// Copies the texts (cell i is column i). False, and nothing stored, for
	// too many cells or when the store has no room left.
	bool AddTexts(std::span<const std::string_view> cells);
	bool AddItem(CLVListItem* item);
	// Forgets the item of a row taken out of the list: its maker may delete
	// it now.
	void ForgetItem(uint32 row);
	// Takes back the row added last, and the memory only it used.
	void RemoveLast();
	// Frees every stored row; the items are not deleted.
	void Clear();

	uint32 Count() const { return fCount; }
	// The row's item, or NULL for a stored row or a forgotten item.
	CLVListItem* Item(uint32 row) const;
	// A stored row's text, or a CLVEasyItem's; "" for anything else.
	std::string_view Text(uint32 row, int32 cell) const;
	// The memory the store holds, records and texts.
	size_t Bytes() const;

private:
	struct Chunk
	{
		std::unique_ptr<char[]> bytes;
		size_t size = 0;
		size_t used = 0;
		// Holds one long row only.
		bool own = false;
	};

	uint16* _Record(uint32 row) const;
	bool _Shared(uint32 cell) const { return fSlots[cell] & kSharedSlot; }
	uint32 _Slot(uint32 cell) const { return fSlots[cell] & ~kSharedSlot; }
	bool _Intern(std::string_view text, uint32* id);
	size_t _SharedSlot(std::string_view text) const;
	void _GrowSharedSlots();
	bool _FillShared(uint32 row, std::span<const std::string_view> cells);
	bool _FillOwn(uint32 row, std::span<const std::string_view> cells);
	uint32 _Position(uint32 row) const;
	bool _NewRecord(uint32 position);
	bool _Widen(uint32 width);
	char* _Room(size_t bytes, uint32* position);
	bool _OpenChunk(size_t bytes, bool own);
	void _GiveBack(uint32 position, size_t bytes);
	void _TrimChunks();
	size_t _CellLength(uint32 row, uint32 cell) const;
	char* _TextAt(uint32 position) const;

	// A slot's word in the record, with this bit for a shared cell.
	static constexpr uint32 kSharedSlot = 0x80000000u;

	uint32 fWidth;
	uint32 fRecordWords;
	std::vector<uint32> fSlots;
	std::vector<bool> fWantShared;
	uint32 fCount;
	std::vector<std::unique_ptr<uint16[]>> fBlocks;
	std::vector<Chunk> fChunks;
	// The chunk rows are written into; -1 before the first.
	int32 fOpen;
	std::vector<CLVListItem*> fItems;
	// Lengths of 65,535 bytes or more, by row and cell.
	std::unordered_map<uint64, uint32> fLongLengths;
	// The shared texts by number (0 is the empty text, and holds nothing),
	// and an open hash table of their numbers (0 for a free slot), so that
	// letting them go is a few frees however many there are.
	std::vector<std::string_view> fSharedTexts;
	std::vector<uint32> fSharedSlots;
};

}  // namespace BPrivate

#endif  // _CLV_ROW_STORE_H
