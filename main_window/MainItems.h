#ifndef MAIN_ITEMS_H
#define MAIN_ITEMS_H

// A row of the alert list: eight texts, in the order of its columns "SID",
// "Description", "Type", "Source", "Port", "Destination", "Port" and
// "Date/Time", each cut to fit its cell, none right-justified, as the alert
// list shows the rows it keeps itself; for code that makes its rows one by
// one. The texts are copied, so the caller may reuse its buffers at once.
// Ownership: the row's maker's; a list never deletes it.

#include <CLVEasyItem.h>

class MainItems : public CLVEasyItem
{
public:
	MainItems(uint32 level, bool superitem, bool expanded, char* text0, char* text1, char* text2,
	          char* text3, char* text4, char* text5, char* text6, char* text7);
	~MainItems() override;
};

#endif  // MAIN_ITEMS_H
