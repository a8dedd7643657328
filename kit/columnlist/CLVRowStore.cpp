#include "CLVRowStore.h"

#include <CLVEasyItem.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

namespace BPrivate {

namespace {

// A chunk of texts: the first is small, so a short list stays small; the
// next ones double up to this, and a row longer than it gets its own.
constexpr size_t kChunkBytes = 1u << 20;
constexpr size_t kFirstChunkBytes = 4096;
// A position: a flag for an item row, else 11 bits of chunk and 20 of
// offset inside it.
constexpr uint32 kItemFlag = 0x80000000u;
constexpr int kOffsetBits = 20;
constexpr uint32 kOffsetMask = (1u << kOffsetBits) - 1;
constexpr size_t kMaxChunks = 1u << 11;
// The records come in blocks of this many rows.
constexpr uint32 kBlockRows = 4096;
// The words before a record's lengths, and the length that says "aside".
constexpr uint32 kPositionWords = 2;
constexpr uint16 kLongLength = 0xFFFF;
// The shared texts' hash table starts with this many slots (a power of 2).
constexpr size_t kFirstSharedSlots = 64;

bool continues_character(char byte)
{
	return ((unsigned char)byte & 0xC0) == 0x80;
}

std::string_view within_limit(std::string_view text)
{
	if (text.size() <= CLVRowStore::kMaxTextBytes)
		return text;
	size_t cut = CLVRowStore::kMaxTextBytes;
	while (cut > 0 && continues_character(text[cut]))
		cut--;
	return text.substr(0, cut);
}

uint64 long_key(uint32 row, uint32 cell)
{
	return (uint64)row * CLVRowStore::kMaxCells + cell;
}

}  // namespace

CLVRowStore::CLVRowStore() : fWidth(0), fRecordWords(kPositionWords), fCount(0), fOpen(-1) {}

CLVRowStore::~CLVRowStore() = default;

uint16* CLVRowStore::_Record(uint32 row) const
{
	return fBlocks[row / kBlockRows].get() + (size_t)(row % kBlockRows) * fRecordWords;
}

uint32 CLVRowStore::_Position(uint32 row) const
{
	const uint16* record = _Record(row);
	return (uint32)record[0] | (uint32)record[1] << 16;
}

char* CLVRowStore::_TextAt(uint32 position) const
{
	return fChunks[position >> kOffsetBits].bytes.get() + (position & kOffsetMask);
}

CLVListItem* CLVRowStore::Item(uint32 row) const
{
	if (row >= fCount)
		return NULL;
	uint32 position = _Position(row);
	return (position & kItemFlag) != 0 ? fItems[position & ~kItemFlag] : NULL;
}

size_t CLVRowStore::_CellLength(uint32 row, uint32 cell) const
{
	if (_Shared(cell))
		return 0;
	uint16 length = _Record(row)[_Slot(cell)];
	return length != kLongLength ? length : fLongLengths.at(long_key(row, cell));
}

std::string_view CLVRowStore::Text(uint32 row, int32 cell) const
{
	if (row >= fCount || cell < 0)
		return std::string_view();
	uint32 position = _Position(row);
	if ((position & kItemFlag) != 0) {
		CLVListItem* item = fItems[position & ~kItemFlag];
		const CLVEasyItem* easy = item != NULL ? item->AsEasyItem() : NULL;
		return easy != NULL ? easy->ColumnContent(cell) : std::string_view();
	}
	if ((uint32)cell >= fWidth)
		return std::string_view();
	if (_Shared((uint32)cell)) {
		const uint16* slot = _Record(row) + _Slot((uint32)cell);
		uint32 id = (uint32)slot[0] | (uint32)slot[1] << 16;
		return id != 0 ? fSharedTexts[id] : std::string_view();
	}
	size_t offset = 0;
	for (uint32 before = 0; before < (uint32)cell; before++)
		offset += _CellLength(row, before);
	size_t length = _CellLength(row, (uint32)cell);
	if (length == 0)
		return std::string_view();
	return std::string_view(_TextAt(position) + offset, length);
}

size_t CLVRowStore::Bytes() const
{
	size_t bytes = fBlocks.size() * kBlockRows * fRecordWords * sizeof(uint16);
	bytes += fSharedTexts.capacity() * sizeof(std::string_view) +
	         fSharedSlots.capacity() * sizeof(uint32);
	for (const Chunk& chunk : fChunks)
		bytes += chunk.size;
	return bytes + fItems.capacity() * sizeof(CLVListItem*) +
	       fLongLengths.size() * (sizeof(uint64) + sizeof(uint32));
}

// The shared texts go in first, so the row's own texts are the last bytes
// of their chunk, and taking the row back gives them back.
bool CLVRowStore::AddTexts(std::span<const std::string_view> cells)
{
	if (cells.size() > (size_t)kMaxCells)
		return false;
	if (cells.size() > fWidth && !_Widen((uint32)cells.size()))
		return false;
	if (!_NewRecord(0))
		return false;
	if (_FillShared(fCount - 1, cells) && _FillOwn(fCount - 1, cells))
		return true;
	RemoveLast();
	return false;
}

bool CLVRowStore::_FillShared(uint32 row, std::span<const std::string_view> cells)
{
	for (size_t i = 0; i < cells.size(); i++) {
		if (!_Shared((uint32)i))
			continue;
		uint32 id = 0;
		if (!_Intern(within_limit(cells[i]), &id))
			return false;
		uint16* slot = _Record(row) + _Slot((uint32)i);
		slot[0] = (uint16)(id & 0xFFFF);
		slot[1] = (uint16)(id >> 16);
	}
	return true;
}

bool CLVRowStore::_FillOwn(uint32 row, std::span<const std::string_view> cells)
{
	size_t total = 0;
	for (size_t i = 0; i < cells.size(); i++)
		total += _Shared((uint32)i) ? 0 : within_limit(cells[i]).size();
	if (total == 0)
		return true;
	uint32 position = 0;
	char* text = _Room(total, &position);
	if (text == NULL)
		return false;
	uint16* record = _Record(row);
	record[0] = (uint16)(position & 0xFFFF);
	record[1] = (uint16)(position >> 16);
	for (size_t i = 0; i < cells.size(); i++) {
		if (_Shared((uint32)i))
			continue;
		std::string_view cell = within_limit(cells[i]);
		if (!cell.empty())
			memcpy(text, cell.data(), cell.size());
		text += cell.size();
		record[_Slot((uint32)i)] = (uint16)std::min<size_t>(cell.size(), kLongLength);
		if (cell.size() >= kLongLength)
			fLongLengths[long_key(row, (uint32)i)] = (uint32)cell.size();
	}
	return true;
}

// A shared text new to the store is copied into a chunk, once.
bool CLVRowStore::_Intern(std::string_view text, uint32* id)
{
	*id = 0;
	if (text.empty())
		return true;
	if (fSharedTexts.empty())
		fSharedTexts.emplace_back();
	if (fSharedSlots.size() < 2 * (fSharedTexts.size() + 1))
		_GrowSharedSlots();
	size_t slot = _SharedSlot(text);
	if (fSharedSlots[slot] != 0) {
		*id = fSharedSlots[slot];
		return true;
	}
	uint32 position = 0;
	char* copy = _Room(text.size(), &position);
	if (copy == NULL || fSharedTexts.size() >= kItemFlag)
		return false;
	memcpy(copy, text.data(), text.size());
	*id = (uint32)fSharedTexts.size();
	fSharedTexts.emplace_back(copy, text.size());
	fSharedSlots[slot] = *id;
	return true;
}

// The slot that holds text's number, or the free one where it goes.
size_t CLVRowStore::_SharedSlot(std::string_view text) const
{
	size_t mask = fSharedSlots.size() - 1;
	for (size_t slot = std::hash<std::string_view>()(text) & mask;; slot = (slot + 1) & mask) {
		uint32 id = fSharedSlots[slot];
		if (id == 0 || fSharedTexts[id] == text)
			return slot;
	}
}

// At most half the slots are taken, so a search ends soon.
void CLVRowStore::_GrowSharedSlots()
{
	fSharedSlots.assign(std::max<size_t>(kFirstSharedSlots, 2 * fSharedSlots.size()), 0);
	for (uint32 id = 1; id < fSharedTexts.size(); id++)
		fSharedSlots[_SharedSlot(fSharedTexts[id])] = id;
}

bool CLVRowStore::AddItem(CLVListItem* item)
{
	if (item == NULL || fItems.size() >= kItemFlag)
		return false;
	fItems.push_back(item);
	if (_NewRecord(kItemFlag | (uint32)(fItems.size() - 1)))
		return true;
	fItems.pop_back();
	return false;
}

void CLVRowStore::ForgetItem(uint32 row)
{
	uint32 position = row < fCount ? _Position(row) : 0;
	if ((position & kItemFlag) != 0)
		fItems[position & ~kItemFlag] = NULL;
}

// A new record, its lengths 0, at the end; the rows' count includes it.
bool CLVRowStore::_NewRecord(uint32 position)
{
	if (fCount == UINT32_MAX)
		return false;
	if (fCount / kBlockRows >= fBlocks.size()) {
		size_t words = (size_t)kBlockRows * fRecordWords;
		fBlocks.emplace_back(new (std::nothrow) uint16[words]);
		if (fBlocks.back() == nullptr) {
			fBlocks.pop_back();
			return false;
		}
	}
	fCount++;
	uint16* record = _Record(fCount - 1);
	record[0] = (uint16)(position & 0xFFFF);
	record[1] = (uint16)(position >> 16);
	std::fill(record + kPositionWords, record + fRecordWords, 0);
	return true;
}

// Every record gets room for width cells, the new ones empty: their slots
// follow the old ones, shared as asked.
bool CLVRowStore::_Widen(uint32 width)
{
	std::vector<uint32> slots = fSlots;
	uint32 words = fRecordWords;
	for (uint32 cell = fWidth; cell < width; cell++) {
		bool shared = cell < fWantShared.size() && fWantShared[cell];
		slots.push_back(words | (shared ? kSharedSlot : 0));
		words += shared ? 2 : 1;
	}
	std::vector<std::unique_ptr<uint16[]>> blocks;
	size_t blockWords = (size_t)kBlockRows * words;
	for (size_t i = 0; i < fBlocks.size(); i++) {
		blocks.emplace_back(new (std::nothrow) uint16[blockWords]);
		if (blocks.back() == nullptr)
			return false;
		std::fill(blocks.back().get(), blocks.back().get() + blockWords, 0);
	}
	for (uint32 row = 0; row < fCount; row++) {
		uint16* to = blocks[row / kBlockRows].get() + (size_t)(row % kBlockRows) * words;
		std::copy(_Record(row), _Record(row) + fRecordWords, to);
	}
	fBlocks.swap(blocks);
	fSlots.swap(slots);
	fRecordWords = words;
	fWidth = width;
	return true;
}

// Room for a row's texts at the end of the open chunk, or of a new one.
char* CLVRowStore::_Room(size_t bytes, uint32* position)
{
	bool own = bytes > kChunkBytes;
	bool fits = fOpen >= 0 && fChunks[fOpen].size - fChunks[fOpen].used >= bytes;
	if (own || !fits) {
		if (!_OpenChunk(bytes, own))
			return NULL;
	}
	int32 chunk = own ? (int32)fChunks.size() - 1 : fOpen;
	Chunk& target = fChunks[chunk];
	*position = (uint32)chunk << kOffsetBits | (uint32)target.used;
	char* room = target.bytes.get() + target.used;
	target.used += bytes;
	return room;
}

bool CLVRowStore::_OpenChunk(size_t bytes, bool own)
{
	if (fChunks.size() >= kMaxChunks)
		return false;
	size_t size = bytes;
	if (!own) {
		size_t last = fOpen >= 0 ? fChunks[fOpen].size : 0;
		size = std::max({bytes, kFirstChunkBytes, std::min(2 * last, kChunkBytes)});
	}
	Chunk chunk;
	chunk.bytes.reset(new (std::nothrow) char[size]);
	if (chunk.bytes == nullptr)
		return false;
	chunk.size = size;
	chunk.own = own;
	fChunks.push_back(std::move(chunk));
	if (!own)
		fOpen = (int32)fChunks.size() - 1;
	return true;
}

void CLVRowStore::RemoveLast()
{
	if (fCount == 0)
		return;
	uint32 row = fCount - 1;
	uint32 position = _Position(row);
	if ((position & kItemFlag) != 0) {
		fItems.pop_back();
	} else {
		size_t total = 0;
		for (uint32 cell = 0; cell < fWidth; cell++) {
			total += _CellLength(row, cell);
			fLongLengths.erase(long_key(row, cell));
		}
		if (total > 0)
			_GiveBack(position, total);
	}
	fCount--;
	if (fCount % kBlockRows == 0 && fCount / kBlockRows < fBlocks.size())
		fBlocks.pop_back();
}

void CLVRowStore::_GiveBack(uint32 position, size_t bytes)
{
	Chunk& chunk = fChunks[position >> kOffsetBits];
	uint32 offset = position & kOffsetMask;
	if (chunk.own)
		chunk = Chunk{nullptr, 0, 0, true};
	else if (offset + bytes == chunk.used)
		chunk.used = offset;
	_TrimChunks();
}

// Chunks at the end that hold nothing go; rows go on in the last chunk
// left that is not a long row's own.
void CLVRowStore::_TrimChunks()
{
	size_t count = fChunks.size();
	while (!fChunks.empty() &&
	       (fChunks.back().own ? fChunks.back().bytes == nullptr : fChunks.back().used == 0))
		fChunks.pop_back();
	if (fChunks.size() == count)
		return;
	fOpen = -1;
	for (size_t i = fChunks.size(); i > 0 && fOpen < 0; i--) {
		if (!fChunks[i - 1].own)
			fOpen = (int32)(i - 1);
	}
}

void CLVRowStore::Clear()
{
	std::vector<std::unique_ptr<uint16[]>>().swap(fBlocks);
	std::vector<Chunk>().swap(fChunks);
	std::vector<CLVListItem*>().swap(fItems);
	std::unordered_map<uint64, uint32>().swap(fLongLengths);
	std::vector<std::string_view>().swap(fSharedTexts);
	std::vector<uint32>().swap(fSharedSlots);
	std::vector<uint32>().swap(fSlots);
	fOpen = -1;
	fCount = 0;
	fWidth = 0;
	fRecordWords = kPositionWords;
}

}  // namespace BPrivate
