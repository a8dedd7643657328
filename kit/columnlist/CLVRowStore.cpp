#include "CLVRowStore.h"

#include <CLVEasyItem.h>

#include <algorithm>
#include <cstring>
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

CLVRowStore::CLVRowStore() : fWidth(0), fCount(0), fOpen(-1) {}

CLVRowStore::~CLVRowStore() = default;

uint16* CLVRowStore::_Record(uint32 row) const
{
	return fBlocks[row / kBlockRows].get() + (size_t)(row % kBlockRows) * (kPositionWords + fWidth);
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
	uint16 length = _Record(row)[kPositionWords + cell];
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
	size_t bytes = fBlocks.size() * kBlockRows * (kPositionWords + fWidth) * sizeof(uint16);
	for (const Chunk& chunk : fChunks)
		bytes += chunk.size;
	return bytes + fItems.capacity() * sizeof(CLVListItem*) +
	       fLongLengths.size() * (sizeof(uint64) + sizeof(uint32));
}

bool CLVRowStore::AddTexts(std::span<const std::string_view> cells)
{
	if (cells.size() > (size_t)kMaxCells)
		return false;
	if (cells.size() > fWidth && !_Widen((uint32)cells.size()))
		return false;
	size_t total = 0;
	for (std::string_view cell : cells)
		total += within_limit(cell).size();
	uint32 position = 0;
	char* text = total > 0 ? _Room(total, &position) : NULL;
	if (total > 0 && text == NULL)
		return false;
	if (!_NewRecord(position, fWidth))
		return false;
	uint16* record = _Record(fCount - 1);
	for (size_t i = 0; i < cells.size(); i++) {
		std::string_view cell = within_limit(cells[i]);
		if (!cell.empty()) {
			memcpy(text, cell.data(), cell.size());
			text += cell.size();
		}
		record[kPositionWords + i] = (uint16)std::min<size_t>(cell.size(), kLongLength);
		if (cell.size() >= kLongLength)
			fLongLengths[long_key(fCount - 1, (uint32)i)] = (uint32)cell.size();
	}
	return true;
}

bool CLVRowStore::AddItem(CLVListItem* item)
{
	if (item == NULL || fItems.size() >= kItemFlag)
		return false;
	fItems.push_back(item);
	if (_NewRecord(kItemFlag | (uint32)(fItems.size() - 1), fWidth))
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
bool CLVRowStore::_NewRecord(uint32 position, uint32 width)
{
	if (fCount == UINT32_MAX)
		return false;
	if (fCount / kBlockRows >= fBlocks.size()) {
		size_t words = (size_t)kBlockRows * (kPositionWords + width);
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
	std::fill(record + kPositionWords, record + kPositionWords + width, 0);
	return true;
}

// Every record gets room for width cells, the new ones empty.
bool CLVRowStore::_Widen(uint32 width)
{
	std::vector<std::unique_ptr<uint16[]>> blocks;
	size_t words = (size_t)kBlockRows * (kPositionWords + width);
	for (size_t i = 0; i < fBlocks.size(); i++) {
		blocks.emplace_back(new (std::nothrow) uint16[words]);
		if (blocks.back() == nullptr)
			return false;
		std::fill(blocks.back().get(), blocks.back().get() + words, 0);
	}
	for (uint32 row = 0; row < fCount; row++) {
		uint16* to =
		    blocks[row / kBlockRows].get() + (size_t)(row % kBlockRows) * (kPositionWords + width);
		std::copy(_Record(row), _Record(row) + kPositionWords + fWidth, to);
	}
	fBlocks.swap(blocks);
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
	fOpen = -1;
	fCount = 0;
	fWidth = 0;
}

}  // namespace BPrivate
