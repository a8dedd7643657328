#include "SdlInput.h"

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Log.h>

#include <SDL_syswm.h>

#include "SdlKeys.h"

namespace display {

namespace {

// A message that could not be made (out of memory) is reported and dropped.
void send(EventSink& sink, std::unique_ptr<BMessage> message)
{
	if (message == nullptr) {
		log_error("display: out of memory, an event is lost");
		return;
	}
	sink.DisplayEvent(message.release());
}

// A shortcut (Ctrl+C, Alt+F) types no text; it carries its key's byte.
bool is_shortcut(const KeyEvent& key)
{
	return (key.modifiers & (B_CONTROL_KEY | B_OPTION_KEY)) != 0 && key.rawChar != 0;
}

}  // namespace

SdlInput::SdlInput() : fButtons(0) {}

void SdlInput::KeyDown(EventSink& sink, const SDL_KeyboardEvent& event)
{
	fPendingKey.reset();
	KeyEvent key = _KeyEventFor(event);
	if (!key.bytes.empty()) {
		send(sink, make_key_message(B_KEY_DOWN, key));
		return;
	}
	if (_TextIsNext()) {
		fPendingKey = key;
		return;
	}
	if (is_shortcut(key)) {
		key.bytes = std::string(1, static_cast<char>(key.rawChar));
		send(sink, make_key_message(B_KEY_DOWN, key));
	}
}

void SdlInput::KeyUp(EventSink& sink, const SDL_KeyboardEvent& event)
{
	KeyEvent key = _KeyEventFor(event);
	if (key.bytes.empty() && key.rawChar != 0)
		key.bytes = std::string(1, static_cast<char>(key.rawChar));
	if (!key.bytes.empty())
		send(sink, make_key_message(B_KEY_UP, key));
}

void SdlInput::TextInput(EventSink& sink, const SDL_TextInputEvent& event)
{
	// Text that follows no key (an input method's) has no key to take
	// modifiers from; SDL's state at this moment is not the text's.
	for (const std::string& character : split_utf8(event.text)) {
		KeyEvent key = fPendingKey.value_or(KeyEvent());
		fPendingKey.reset();
		key.modifiers = text_modifiers(key.modifiers);
		key.bytes = character;
		send(sink, make_key_message(B_KEY_DOWN, key));
	}
}

void SdlInput::MouseButton(EventSink& sink, const SDL_MouseButtonEvent& event)
{
	uint32 button = button_from_sdl(event.button);
	if (button == 0)
		return;
	bool down = event.type == SDL_MOUSEBUTTONDOWN;
	fButtons = down ? fButtons | button : fButtons & ~button;
	BPoint where(event.x, event.y);
	send(sink, make_mouse_message(down ? B_MOUSE_DOWN : B_MOUSE_UP, where, fButtons,
	                              _PointerModifiers(), event.clicks));
}

void SdlInput::MouseMoved(EventSink& sink, const SDL_MouseMotionEvent& event)
{
	fButtons = buttons_from_sdl_state(event.state);
	send(sink, make_mouse_message(B_MOUSE_MOVED, BPoint(event.x, event.y), fButtons,
	                              _PointerModifiers()));
}

void SdlInput::MouseWheel(EventSink& sink, const SDL_MouseWheelEvent& event)
{
	// SDL counts away from the user as positive y; the platform counts down.
	float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
	send(sink, make_wheel_message(sign * event.preciseX, -sign * event.preciseY));
}

void SdlInput::SystemEvent(const SDL_SysWMmsg& message)
{
	fXKeyState.reset();
	fXPointerState.reset();
#if defined(SDL_VIDEO_DRIVER_X11)
	if (message.subsystem != SDL_SYSWM_X11)
		return;
	const XEvent& event = message.msg.x11.event;
	if (event.type == KeyPress || event.type == KeyRelease)
		fXKeyState = event.xkey.state;
	else if (event.type == ButtonPress || event.type == ButtonRelease)
		fXPointerState = event.xbutton.state;
	else if (event.type == MotionNotify)
		fXPointerState = event.xmotion.state;
#else
	(void)message;
#endif
}

KeyEvent SdlInput::_KeyEventFor(const SDL_KeyboardEvent& event)
{
	Uint16 mod = event.keysym.mod;
	if (fXKeyState.has_value())
		mod = mod_held_in_x(mod, event.keysym.sym, *fXKeyState);
	fXKeyState.reset();
	KeyEvent key;
	key.modifiers = modifiers_from_sdl(mod);
	key.key = raw_key_code(event.keysym);
	key.rawChar = raw_char(event.keysym.sym);
	key.repeat = event.repeat != 0;
	uint8 special = special_key_byte(event.keysym.sym, mod);
	if (special != 0)
		key.bytes = std::string(1, static_cast<char>(special));
	return key;
}

// SDL's mouse events carry no modifiers, and its own state can keep a
// Control whose release it dropped (see text_modifiers()), which would make
// a plain click a Control-click; the X server's state for the pointer event
// itself holds only what is really down.
uint32 SdlInput::_PointerModifiers()
{
	Uint16 mod = static_cast<Uint16>(SDL_GetModState());
	if (fXPointerState.has_value())
		mod = mod_held_in_x(mod, SDLK_UNKNOWN, *fXPointerState);
	fXPointerState.reset();
	return modifiers_from_sdl(mod);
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
