#ifndef _SDL_INPUT_H
#define _SDL_INPUT_H

// Turns SDL's keyboard and mouse events into the platform's input messages
// for one window's sink. A key that types text gives one B_KEY_DOWN with that
// text: SDL reports such a key twice (the key, then its text input), so the
// key waits for its text when the text is already queued behind it. A key
// carries the modifiers of its own SDL event, less a Control or Shift that
// the X server's state for that very key does not hold (on X11, SDL hands
// over each X event before the key events it makes of it); its text never
// carries Control, Command or Alt (see text_modifiers()). A mouse event's
// modifiers are SDL's state, less what the X server's state for that
// pointer event does not hold.
//
// Thread: the thread that reads SDL's events (the display thread). Owned by
// SdlBackend.

#include <optional>

#include <SDL.h>

#include <DisplayBackend.h>

#include "EventMessages.h"

struct SDL_SysWMmsg;

namespace display {

class SdlInput
{
public:
	SdlInput();

	void KeyDown(EventSink& sink, const SDL_KeyboardEvent& event);
	void KeyUp(EventSink& sink, const SDL_KeyboardEvent& event);
	void TextInput(EventSink& sink, const SDL_TextInputEvent& event);
	void MouseButton(EventSink& sink, const SDL_MouseButtonEvent& event);
	void MouseMoved(EventSink& sink, const SDL_MouseMotionEvent& event);
	void MouseWheel(EventSink& sink, const SDL_MouseWheelEvent& event);
	// An X event, as SDL hands it over before the events it makes of it.
	void SystemEvent(const SDL_SysWMmsg& message);

private:
	KeyEvent _KeyEventFor(const SDL_KeyboardEvent& event);
	uint32 _PointerModifiers();
	static bool _TextIsNext();

	// The key whose text input comes next.
	std::optional<KeyEvent> fPendingKey;
	// The X server's modifier state (XKeyEvent.state) for the key event SDL
	// reports next; none when the last X event was no key's.
	std::optional<unsigned int> fXKeyState;
	// The same for the pointer event SDL reports next (XButtonEvent or
	// XMotionEvent state).
	std::optional<unsigned int> fXPointerState;
	uint32 fButtons;
};

}  // namespace display

#endif  // _SDL_INPUT_H
