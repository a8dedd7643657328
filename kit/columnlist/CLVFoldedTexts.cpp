/*
 * Folds the texts into one zero-filled buffer, noting where each starts and how long it is, so
 * that Chunk can load eight bytes at once.
 */
#include "CLVFoldedTexts.h"

#include <array>
#include <cctype>
#include <cstring>

namespace BPrivate {

namespace {

// How many texts ahead the walk asks for.
constexpr size_t kLookAhead = 8;

}  // namespace

CLVFoldedTexts::CLVFoldedTexts(const std::vector<std::string_view>& texts)
    : fStarts(texts.size()), fLengths(texts.size())
{
	std::array<uint8, 256> fold;
	for (int byte = 0; byte < 256; byte++)
		fold[byte] = (uint8)tolower(byte);
	size_t total = 0;
	for (std::string_view text : texts)
		total += text.size() + kChunk;
	fBytes.assign(total, 0);
	size_t at = 0;
	for (size_t id = 0; id < texts.size(); id++) {
		if (id + kLookAhead < texts.size())
			__builtin_prefetch(texts[id + kLookAhead].data());
		fStarts[id] = at;
		fLengths[id] = (uint32)texts[id].size();
		for (char byte : texts[id])
			fBytes[at++] = fold[(uint8)byte];
		at += kChunk;
	}
}

uint64 CLVFoldedTexts::Chunk(uint32 id, size_t offset) const
{
	// An offset inside the text reads at most seven bytes past its end, all of them zeros.
	if (offset >= fLengths[id])
		return 0;
	uint64 word;
	memcpy(&word, fBytes.data() + fStarts[id] + offset, kChunk);
	// On a little-endian machine the swap puts the first byte highest: "ab" gives
	// 0x6162000000000000.
	return __builtin_bswap64(word);
}

}  // namespace BPrivate
