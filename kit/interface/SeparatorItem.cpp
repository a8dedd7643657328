/*
 * A menu item with an empty label that is disabled when built and stays so.
 */
#include <SeparatorItem.h>

#include <ControlPainter.h>
#include <Menu.h>

BSeparatorItem::BSeparatorItem() : BMenuItem("", NULL)
{
	// The qualified call is needed because this class's own SetEnabled does nothing.
	BMenuItem::SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem() = default;

void BSeparatorItem::SetEnabled(bool) {}

void BSeparatorItem::GetContentSize(float* width, float* height)
{
	*width = 0;
	*height = ControlPainter::Default().MenuSeparatorHeight();
}

void BSeparatorItem::Draw()
{
	ControlPainter::Default().DrawMenuSeparator(Menu(), Frame());
}
