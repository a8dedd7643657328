#ifndef _CLV_TEXT_RANKER_H
#define _CLV_TEXT_RANKER_H

// Ranks texts in the order strcasecmp gives them: texts equal without
// regard to case share a rank, and a smaller rank comes first. The empty
// text ranks before every other, as strcasecmp puts it.
//
// The texts are folded once into one buffer (CLVFoldedTexts). Most columns
// of a million rows hold far fewer distinct texts; a hash table finds them
// in one pass and only they are sorted (a column where nearly every text is
// new is sorted whole). The sort takes eight folded bytes at a time, a radix
// sort on each group still tied, which orders exactly as strcasecmp in the
// current locale does: both fold each byte with tolower and compare the
// folded bytes unsigned.
//
// Thread: any; no state between calls.

#include <string_view>
#include <vector>

#include <SupportDefs.h>

namespace BPrivate {

class CLVTextRanker
{
public:
	// Fills ranks (one per text) and returns how many distinct ranks
	// there are.
	static uint32 Rank(const std::vector<std::string_view>& texts, std::vector<uint32>* ranks);
};

}  // namespace BPrivate

#endif  // _CLV_TEXT_RANKER_H
