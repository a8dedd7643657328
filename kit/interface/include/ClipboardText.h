#ifndef _CLIPBOARD_TEXT_H
#define _CLIPBOARD_TEXT_H

// The desktop's clipboard as plain UTF-8 text, through the process's
// display: what a view's Copy puts there and its Paste takes. The text is
// never interpreted. Thread: any; the display serialises the calls.

#include <string>

namespace BPrivate {

void SetClipboardText(const std::string& text);
std::string ClipboardText();

}  // namespace BPrivate

#endif  // _CLIPBOARD_TEXT_H
