/*
 * Forwards both clipboard calls to whichever display backend is current at the call.
 */
#include "ClipboardText.h"

#include <DisplayBackend.h>

namespace BPrivate {

void SetClipboardText(const std::string& text)
{
	display::Current().SetClipboardText(text);
}

std::string ClipboardText()
{
	return display::Current().ClipboardText();
}

}  // namespace BPrivate
