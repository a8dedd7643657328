// The control painter's whole controls: buttons and checkboxes with their
// labels and focus marks, and the colours a control takes from its panel.

#include <ControlPainter.h>

#include <Font.h>
#include <View.h>

#include <algorithm>
#include <cmath>

#include "StateGuard.h"

using BPrivate::StateGuard;

void ControlPainter::AdoptParentColors(BView* view) const
{
	BView* parent = view->Parent();
	// Without a parent colour to take, the view keeps the colours it already has.
	if (parent == NULL || parent->ViewColor() == B_TRANSPARENT_COLOR)
		return;
	view->SetViewColor(parent->ViewColor());
	view->SetLowColor(parent->ViewColor());
}
