/*
 * Makes a row at the shared result row height and fills its eight columns in argument order, text0
 * in column 0 through text7 in column 7.
 */
#include "MainItems.h"

#include "ResultLists.h"

MainItems::MainItems(uint32 level, bool superitem, bool expanded, char* text0, char* text1,
                     char* text2, char* text3, char* text4, char* text5, char* text6, char* text7)
    : CLVEasyItem(level, superitem, expanded, kResultRowHeight)
{
	char* texts[] = {text0, text1, text2, text3, text4, text5, text6, text7};
	for (int32 i = 0; i < 8; i++)
		SetColumnContent(i, texts[i], true, false);
}

MainItems::~MainItems() {}
