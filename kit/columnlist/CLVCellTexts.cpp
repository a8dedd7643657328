#include "CLVCellTexts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace BPrivate {

namespace {

// The first block a row gets; most rows' texts fit in a few of these.
constexpr size_t kFirstBlockBytes = 64;

bool continues_character(char byte)
{
	return ((unsigned char)byte & 0xC0) == 0x80;
}

std::string_view within_limit(std::string_view text)
{
	if (text.size() <= CLVCellTexts::kMaxTextBytes)
		return text;
	size_t cut = CLVCellTexts::kMaxTextBytes;
	while (cut > 0 && continues_character(text[cut]))
		cut--;
	return text.substr(0, cut);
}

}  // namespace

// blockBytes counts the whole block; the texts use the first used bytes of
// the text area, of which live belong to the cells' current texts.
struct CLVCellTexts::Header
{
	uint32 blockBytes;
	uint32 cells;
	uint32 used;
	uint32 live;
};

struct CLVCellTexts::Cell
{
	uint32 offset;
	uint32 length : 30;
	uint32 flags : 2;
};

CLVCellTexts::~CLVCellTexts()
{
	std::free(fBlock);
}

CLVCellTexts::Header* CLVCellTexts::_Header() const
{
	return reinterpret_cast<Header*>(fBlock);
}

CLVCellTexts::Cell* CLVCellTexts::_Cells() const
{
	return reinterpret_cast<Cell*>(fBlock + sizeof(Header));
}

char* CLVCellTexts::_TextArea() const
{
	return fBlock + sizeof(Header) + _Header()->cells * sizeof(Cell);
}

int32 CLVCellTexts::CountCells() const
{
	return fBlock != nullptr ? (int32)_Header()->cells : 0;
}

size_t CLVCellTexts::BlockBytes() const
{
	return fBlock != nullptr ? _Header()->blockBytes : 0;
}

std::string_view CLVCellTexts::Text(int32 cell) const
{
	if (cell < 0 || cell >= CountCells())
		return std::string_view();
	const Cell& entry = _Cells()[cell];
	if (entry.length == 0)
		return std::string_view();
	return std::string_view(_TextArea() + entry.offset, entry.length);
}

const char* CLVCellTexts::CString(int32 cell) const
{
	std::string_view text = Text(cell);
	return text.empty() ? nullptr : text.data();
}

uint8 CLVCellTexts::Flags(int32 cell) const
{
	if (cell < 0 || cell >= CountCells())
		return 0;
	return (uint8)_Cells()[cell].flags;
}

bool CLVCellTexts::Set(int32 cell, std::string_view text, uint8 flags)
{
	if (cell < 0 || cell >= kMaxCells)
		return false;
	text = within_limit(text);
	size_t length = text.size();
	uint32 oldLength = cell < CountCells() ? _Cells()[cell].length : 0;
	// A text no longer than the one it replaces takes its place.
	bool inPlace = length > 0 && length <= oldLength;
	size_t room = length == 0 || inPlace ? 0 : length + 1;
	if (!_Reserve(std::max<uint32>((uint32)cell + 1, (uint32)CountCells()), room))
		return false;
	Header* header = _Header();
	Cell& entry = _Cells()[cell];
	if (oldLength > 0)
		header->live -= oldLength + 1;
	if (length > 0) {
		if (!inPlace) {
			entry.offset = header->used;
			header->used += (uint32)length + 1;
		}
		char* target = _TextArea() + entry.offset;
		memcpy(target, text.data(), length);
		target[length] = '\0';
		header->live += (uint32)length + 1;
	}
	entry.length = (uint32)length;
	entry.flags = flags & (kTruncate | kRightJustify);
	return true;
}

// Makes room for cells entries and textBytes more text. New entries are
// empty; the texts move up behind the longer table.
bool CLVCellTexts::_Reserve(uint32 cells, size_t textBytes)
{
	uint32 oldCells = (uint32)CountCells();
	size_t used = fBlock != nullptr ? _Header()->used : 0;
	size_t need = sizeof(Header) + (size_t)cells * sizeof(Cell) + used + textBytes;
	if (need > BlockBytes() && fBlock != nullptr && _Header()->live * 2 < used) {
		_Compact();
		used = _Header()->used;
		need = sizeof(Header) + (size_t)cells * sizeof(Cell) + used + textBytes;
	}
	if (need > UINT32_MAX)
		return false;
	if (need > BlockBytes() && !_Grow(need))
		return false;
	if (cells > oldCells) {
		char* oldTexts = _TextArea();
		size_t added = (size_t)(cells - oldCells) * sizeof(Cell);
		memmove(oldTexts + added, oldTexts, used);
		memset(oldTexts, 0, added);
		_Header()->cells = cells;
	}
	return true;
}

bool CLVCellTexts::_Grow(size_t need)
{
	size_t current = BlockBytes();
	size_t bytes = std::max({need, current + current / 2, kFirstBlockBytes});
	bytes = std::min<size_t>(bytes, UINT32_MAX);
	char* block = (char*)std::realloc(fBlock, bytes);
	if (block == nullptr)
		return false;
	if (fBlock == nullptr)
		memset(block, 0, sizeof(Header));
	fBlock = block;
	_Header()->blockBytes = (uint32)bytes;
	return true;
}

// Packs the current texts at the start of the text area.
void CLVCellTexts::_Compact()
{
	Header* header = _Header();
	std::string packed;
	packed.reserve(header->live);
	Cell* cells = _Cells();
	for (uint32 i = 0; i < header->cells; i++) {
		if (cells[i].length == 0)
			continue;
		uint32 offset = (uint32)packed.size();
		packed.append(_TextArea() + cells[i].offset, cells[i].length + 1);
		cells[i].offset = offset;
	}
	memcpy(_TextArea(), packed.data(), packed.size());
	header->used = (uint32)packed.size();
}

}  // namespace BPrivate
