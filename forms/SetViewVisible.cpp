/*
 * Makes at most one Show() or Hide() call, so a view hidden twice stays hidden.
 */
#include "SetViewVisible.h"

#include <View.h>

void SetViewVisible(BView* view, bool visible)
{
	if (visible && view->IsHidden())
		view->Show();
	else if (!visible && !view->IsHidden())
		view->Hide();
}
