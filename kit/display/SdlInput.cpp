/*
 * Each SDL input event becomes messages sent at once to the window it belongs to, except a key
 * press whose text is queued next: KeyDown parks that in fPendingKey and TextInput sends it.
 * Special keys and shortcuts skip the wait. The held mouse buttons persist between events in
 * fButtons.
 */
#include "SdlInput.h"

#include <AppDefs.h>
#include <InterfaceDefs.h>

#include "SdlKeys.h"
#include "SdlWindow.h"

namespace display {

namespace {

uint32 current_modifiers()
{
	return modifiers_from_sdl(static_cast<Uint16>(SDL_GetModState()));
}

// A shortcut (Ctrl+C, Alt+F) types no text; it carries its key's byte.
bool is_shortcut(const KeyEvent& key)
{
	return (key.modifiers & (B_CONTROL_KEY | B_OPTION_KEY)) != 0 && key.rawChar != 0;
}

}  // namespace

SdlInput::SdlInput() : fButtons(0) {}

void SdlInput::KeyDown(SdlWindow& window, const SDL_KeyboardEvent& event)
{
	// A parked key whose text never arrived must not lend its code to later text.
	fPendingKey.reset();
	KeyEvent key = _KeyEventFor(event);
	if (!key.bytes.empty()) {
		window.Send(make_key_message(B_KEY_DOWN, key));
		return;
	}
	// Queued text wins over the shortcut test, so an Alt combination that types a character sends
	// that character. A key with neither, such as Shift alone, sends nothing.
	if (_TextIsNext()) {
		fPendingKey = key;
		return;
	}
	if (is_shortcut(key)) {
		key.bytes = std::string(1, static_cast<char>(key.rawChar));
		window.Send(make_key_message(B_KEY_DOWN, key));
	}
}

void SdlInput::KeyUp(SdlWindow& window, const SDL_KeyboardEvent& event)
{
	KeyEvent key = _KeyEventFor(event);
	// A release has no text event, so it carries the unshifted byte: Shift+A goes down as "A" but
	// comes up as "a".
	if (key.bytes.empty() && key.rawChar != 0)
		key.bytes = std::string(1, static_cast<char>(key.rawChar));
	if (!key.bytes.empty())
		window.Send(make_key_message(B_KEY_UP, key));
}

void SdlInput::TextInput(SdlWindow& window, const SDL_TextInputEvent& event)
{
	for (const std::string& character : split_utf8(event.text)) {
		KeyEvent key;
		// Only the first character takes the parked key's code; any others carry just the current
		// modifiers.
		if (fPendingKey.has_value())
			key = *fPendingKey;
		else
			key.modifiers = current_modifiers();
		fPendingKey.reset();
		key.bytes = character;
		window.Send(make_key_message(B_KEY_DOWN, key));
	}
}

void SdlInput::MouseButton(SdlWindow& window, const SDL_MouseButtonEvent& event)
{
	uint32 button = button_from_sdl(event.button);
	if (button == 0)
		return;
	bool down = event.type == SDL_MOUSEBUTTONDOWN;
	fButtons = down ? fButtons | button : fButtons & ~button;
	BPoint where(event.x, event.y);
	window.Send(make_mouse_message(down ? B_MOUSE_DOWN : B_MOUSE_UP, where, fButtons,
	                               current_modifiers(), event.clicks));
}

void SdlInput::MouseMoved(SdlWindow& window, const SDL_MouseMotionEvent& event)
{
	// SDL's own state replaces the tracked buttons, so a press or release that never reached
	// MouseButton is corrected here.
	fButtons = buttons_from_sdl_state(event.state);
	window.Send(
	    make_mouse_message(B_MOUSE_MOVED, BPoint(event.x, event.y), fButtons, current_modifiers()));
}

void SdlInput::MouseWheel(SdlWindow& window, const SDL_MouseWheelEvent& event)
{
	// SDL counts away from the user as positive y; the platform counts down.
	float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
	window.Send(make_wheel_message(sign * event.preciseX, -sign * event.preciseY));
}

KeyEvent SdlInput::_KeyEventFor(const SDL_KeyboardEvent& event)
{
	KeyEvent key;
	key.modifiers = modifiers_from_sdl(event.keysym.mod);
	key.key = raw_key_code(event.keysym);
	key.rawChar = raw_char(event.keysym.sym);
	key.repeat = event.repeat != 0;
	uint8 special = special_key_byte(event.keysym.sym, event.keysym.mod);
	if (special != 0)
		key.bytes = std::string(1, static_cast<char>(special));
	return key;
}

bool SdlInput::_TextIsNext()
{
	SDL_Event next;
	// Peeks at the front event over the full type range without removing it, so text further back
	// does not count.
	return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
	       next.type == SDL_TEXTINPUT;
}

}  // namespace display
