/*
 * Forwards to the view's window; a view without one is skipped.
 */
#include "PresentChange.h"

#include <View.h>
#include <Window.h>

namespace BPrivate {

void PresentChange(BView* view)
{
	if (BWindow* window = view->Window())
		window->UpdateIfNeeded();
}

}  // namespace BPrivate
