/*
 * Attaches a view to its parent first, then replaces the flags and colours it had.
 */
#include "PlaceView.h"

#include <View.h>

#include "SetViewVisible.h"

void PlaceView(BView* parent, BView* view, uint32 flags, rgb_color viewColor,
               rgb_color highColor)
{
	parent->AddChild(view, nullptr);
	SetViewVisible(view, true);
	view->SetFlags(flags);
	view->SetViewColor(viewColor);
	view->SetHighColor(highColor);
}
