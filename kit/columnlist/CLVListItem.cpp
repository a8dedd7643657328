/*
 * Sets up a row's fields and answers AsEasyItem from a flag instead of a run-time type check.
 */
#include <CLVListItem.h>

#include <CLVEasyItem.h>

#include <algorithm>
#include <cmath>

// minHeight is rounded up to a whole number: 12.2 gives 13, while a negative or NaN height gives
// 0.
CLVListItem::CLVListItem(uint32 level, bool superitem, bool expanded, float minHeight)
    : fMinHeight(std::isnan(minHeight) ? 0 : std::max(0.0f, std::ceil(minHeight))),
      fLevel(level),
      fSuperItem(superitem),
      fExpanded(expanded),
      fIsEasyItem(false)
{
}

CLVListItem::~CLVListItem() = default;

const CLVEasyItem* CLVListItem::AsEasyItem() const
{
	return fIsEasyItem ? static_cast<const CLVEasyItem*>(this) : NULL;
}
