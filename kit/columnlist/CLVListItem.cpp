#include <CLVListItem.h>

#include <algorithm>
#include <cmath>

CLVListItem::CLVListItem(uint32 level, bool superitem, bool expanded, float minHeight)
    : fMinHeight(std::isnan(minHeight) ? 0 : std::max(0.0f, std::ceil(minHeight))),
      fLevel(level),
      fSuperItem(superitem),
      fExpanded(expanded)
{
}

CLVListItem::~CLVListItem() = default;
