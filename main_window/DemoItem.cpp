/*
 * Builds a two-cell row, kResultRowHeight high, with both texts set during construction.
 */
#include "DemoItem.h"

#include "ResultLists.h"

DemoItem::DemoItem(uint32 level, bool superitem, bool expanded, char* text0, char* text1)
    : CLVEasyItem(level, superitem, expanded, kResultRowHeight)
{
	SetColumnContent(0, text0, true, false);
	SetColumnContent(1, text1, true, false);
}

DemoItem::~DemoItem() {}
