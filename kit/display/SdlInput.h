#ifndef _SDL_INPUT_H
#define _SDL_INPUT_H

// Turns SDL's keyboard and mouse events into the platform's input messages
// for one window. A key that types text gives one B_KEY_DOWN with that text:
// SDL reports such a key twice (the key, then its text input), so the key
// waits for its text when the text is already queued behind it.
//
// Thread: the display thread only. Owned by SdlBackend.

#include <optional>

#include <SDL.h>

#include "EventMessages.h"

namespace display {

class SdlWindow;

class SdlInput
{
public:
	SdlInput();

	void KeyDown(SdlWindow& window, const SDL_KeyboardEvent& event);
	void KeyUp(SdlWindow& window, const SDL_KeyboardEvent& event);
	void TextInput(SdlWindow& window, const SDL_TextInputEvent& event);
	void MouseButton(SdlWindow& window, const SDL_MouseButtonEvent& event);
	void MouseMoved(SdlWindow& window, const SDL_MouseMotionEvent& event);
	void MouseWheel(SdlWindow& window, const SDL_MouseWheelEvent& event);

private:
	static KeyEvent _KeyEventFor(const SDL_KeyboardEvent& event);
	static bool _TextIsNext();

	// The key whose text input comes next.
	std::optional<KeyEvent> fPendingKey;
	uint32 fButtons;
};

}  // namespace display

#endif  // _SDL_INPUT_H
