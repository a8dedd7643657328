/*
 * Keeps the list of areas to redraw short by merging on entry; reading clips copies, and taking
 * swaps the list out so new damage starts afresh.
 */
#include "DamageList.h"

#include <algorithm>

namespace BPrivate {

bool DamageList::Include(BRect rect)
{
	if (!rect.IsValid())
		return false;
	for (const BRect& listed : fRects) {
		if (listed.Contains(rect))
			return false;
	}
	// An equal rect has already returned above, so this drops only smaller ones.
	std::erase_if(fRects, [&rect](const BRect& listed) { return rect.Contains(listed); });
	fRects.push_back(rect);
	if (fRects.size() > kMaxRects) {
		// The seventeenth rect triggers this, leaving one entry.
		BRect all = fRects.front();
		for (const BRect& listed : fRects)
			all = all | listed;
		fRects.assign(1, all);
	}
	return true;
}

std::vector<BRect> DamageList::PartsIn(BRect area) const
{
	std::vector<BRect> parts;
	for (const BRect& rect : fRects) {
		BRect part = rect & area;
		if (part.IsValid())
			parts.push_back(part);
	}
	return parts;
}

std::vector<BRect> DamageList::Take()
{
	std::vector<BRect> rects;
	rects.swap(fRects);
	return rects;
}

}  // namespace BPrivate
