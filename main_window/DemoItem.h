#ifndef DEMO_ITEM_H
#define DEMO_ITEM_H

// A summary row (top sources, detections and dates) made one by one: a key
// in column 0 and its count in column 1, each cut to fit its cell, neither
// right-justified, as the summary lists show the rows they keep
// themselves. The texts are copied, so the caller may reuse its buffers at
// once. Ownership: the row's maker's; a list never deletes it.

#include <CLVEasyItem.h>

class DemoItem : public CLVEasyItem
{
public:
	DemoItem(uint32 level, bool superitem, bool expanded, char* text0, char* text1);
	~DemoItem() override;
};

#endif  // DEMO_ITEM_H
