#ifndef _EVENT_MESSAGES_H
#define _EVENT_MESSAGES_H

// Builders for the input and window messages that backends hand to a window's
// EventSink, with the fields DisplayBackend.h lists. Each returns a new
// message the caller owns, or nullptr when the message could not be filled
// (out of memory); "when" is always the current system_time().
//
// Thread: any; the functions share no state.

#include <memory>
#include <string>
#include <vector>

#include <DisplayBackend.h>
#include <Message.h>
#include <SupportDefs.h>

namespace display {

// B_MOUSE_DOWN (with clicks), B_MOUSE_UP or B_MOUSE_MOVED (clicks ignored).
std::unique_ptr<BMessage> make_mouse_message(uint32 what, BPoint where, uint32 buttons,
                                             uint32 modifiers, int32 clicks = 1);
std::unique_ptr<BMessage> make_wheel_message(float deltaX, float deltaY);

struct KeyEvent
{
	std::string bytes;  // UTF-8 of one character, or one special-key byte
	uint32 modifiers = 0;
	int32 key = 0;      // raw key code
	int32 rawChar = 0;  // byte of the unshifted key
	bool repeat = false;
};

// B_KEY_DOWN or B_KEY_UP.
std::unique_ptr<BMessage> make_key_message(uint32 what, const KeyEvent& event);

std::unique_ptr<BMessage> make_moved_message(int32 x, int32 y);
std::unique_ptr<BMessage> make_resized_message(int32 width, int32 height, int32 requests);
std::unique_ptr<BMessage> make_activated_message(bool active);
std::unique_ptr<BMessage> make_minimize_message(bool minimize);
// B_SCREEN_CHANGED with the screen's frame.
std::unique_ptr<BMessage> make_screen_message(const PixelRect& screen);
// B_QUIT_REQUESTED, B_ZOOM, kMsgExposed: a code and "when".
std::unique_ptr<BMessage> make_plain_message(uint32 what);

// Splits UTF-8 text into its characters; a malformed byte stands alone so
// nothing the desktop sends is lost.
std::vector<std::string> split_utf8(const std::string& text);

}  // namespace display

#endif  // _EVENT_MESSAGES_H
