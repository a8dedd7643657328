#ifndef _CLV_FOLDED_TEXTS_H
#define _CLV_FOLDED_TEXTS_H

// A column's texts case-folded as strcasecmp folds them (tolower of each
// byte, in the current locale), copied once into one buffer, each followed
// by eight zero bytes. Any eight bytes of a text are then a single load, and
// read as a number with the first byte highest (zeros past the end) they
// compare as the folded texts do, so sorting by them is sorting by
// strcasecmp.
//
// Reading a million rows' texts is a walk through their memory; the walk
// asks for each text a few rows ahead, so it goes at the memory's pace
// rather than waiting for every row.
//
// Thread: any; the texts must outlive the constructor only.

#include <string_view>
#include <vector>

#include <SupportDefs.h>

namespace BPrivate {

class CLVFoldedTexts
{
public:
	static constexpr size_t kChunk = sizeof(uint64);

	explicit CLVFoldedTexts(const std::vector<std::string_view>& texts);

	size_t Count() const { return fLengths.size(); }
	// The folded text of id.
	std::string_view Text(uint32 id) const
	{
		return std::string_view((const char*)fBytes.data() + fStarts[id], fLengths[id]);
	}
	// Eight folded bytes of id from offset, as a number.
	uint64 Chunk(uint32 id, size_t offset) const;

private:
	std::vector<uint8> fBytes;
	std::vector<size_t> fStarts;
	std::vector<uint32> fLengths;
};

}  // namespace BPrivate

#endif  // _CLV_FOLDED_TEXTS_H
