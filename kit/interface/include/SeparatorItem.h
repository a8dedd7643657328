#ifndef _SEPARATOR_ITEM_H
#define _SEPARATOR_ITEM_H

// A line between groups of items in a menu. It has no label, is never
// enabled and so is passed over by the pointer and the keyboard.

#include <MenuItem.h>

class BSeparatorItem : public BMenuItem
{
public:
	BSeparatorItem();
	~BSeparatorItem() override;

	// A separator stays disabled.
	void SetEnabled(bool enabled) override;

protected:
	void GetContentSize(float* width, float* height) override;
	void Draw() override;
};

#endif  // _SEPARATOR_ITEM_H
