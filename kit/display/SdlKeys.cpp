/*
 * Table lookups and bit tests that turn SDL's key symbols, modifier masks and mouse buttons into
 * the platform's constants, keeping no state between calls. For a key event, SdlInput first drops
 * stale modifiers with mod_held_in_x() when it has X's state, then gives the same mask to
 * modifiers_from_sdl() and special_key_byte(). A special byte or button of 0 means no counterpart:
 * the key may then wait for its text, and the button event is dropped.
 */
#include "SdlKeys.h"

#include <InterfaceDefs.h>

namespace display {

namespace {

struct SpecialKey
{
	SDL_Keycode key;
	uint8 byte;
};

constexpr SpecialKey kSpecialKeys[] = {
    {SDLK_RETURN, B_ENTER},    {SDLK_RETURN2, B_ENTER},       {SDLK_KP_ENTER, B_ENTER},
    {SDLK_TAB, B_TAB},         {SDLK_BACKSPACE, B_BACKSPACE}, {SDLK_ESCAPE, B_ESCAPE},
    {SDLK_LEFT, B_LEFT_ARROW}, {SDLK_RIGHT, B_RIGHT_ARROW},   {SDLK_UP, B_UP_ARROW},
    {SDLK_DOWN, B_DOWN_ARROW}, {SDLK_HOME, B_HOME},           {SDLK_END, B_END},
    {SDLK_PAGEUP, B_PAGE_UP},  {SDLK_PAGEDOWN, B_PAGE_DOWN},  {SDLK_DELETE, B_DELETE},
    {SDLK_INSERT, B_INSERT},
};

// The keypad's second meanings, when Num Lock is off.
constexpr SpecialKey kKeypadKeys[] = {
    {SDLK_KP_8, B_UP_ARROW},    {SDLK_KP_2, B_DOWN_ARROW}, {SDLK_KP_4, B_LEFT_ARROW},
    {SDLK_KP_6, B_RIGHT_ARROW}, {SDLK_KP_7, B_HOME},       {SDLK_KP_1, B_END},
    {SDLK_KP_9, B_PAGE_UP},     {SDLK_KP_3, B_PAGE_DOWN},  {SDLK_KP_0, B_INSERT},
    {SDLK_KP_PERIOD, B_DELETE},
};

struct ModifierBits
{
	Uint16 sdl;
	uint32 bits;
};

// Each row sets the general bit and the sided one, so holding both Shifts gives B_SHIFT_KEY with
// both sides. SDL modifiers without a row, such as KMOD_GUI, are dropped.
constexpr ModifierBits kModifiers[] = {
    {KMOD_LSHIFT, B_SHIFT_KEY | B_LEFT_SHIFT_KEY},
    {KMOD_RSHIFT, B_SHIFT_KEY | B_RIGHT_SHIFT_KEY},
    {KMOD_LCTRL, B_COMMAND_KEY | B_CONTROL_KEY | B_LEFT_COMMAND_KEY | B_LEFT_CONTROL_KEY},
    {KMOD_RCTRL, B_COMMAND_KEY | B_CONTROL_KEY | B_RIGHT_COMMAND_KEY | B_RIGHT_CONTROL_KEY},
    {KMOD_LALT, B_OPTION_KEY | B_LEFT_OPTION_KEY},
    {KMOD_RALT, B_OPTION_KEY | B_RIGHT_OPTION_KEY},
    {KMOD_CAPS, B_CAPS_LOCK},
    {KMOD_NUM, B_NUM_LOCK},
};

// The core protocol's fixed modifier bits (X11/X.h); Alt and the locks lie
// on bits each keymap chooses.
constexpr unsigned int kXShiftMask = 1 << 0;
constexpr unsigned int kXControlMask = 1 << 2;

// Holds the general and the sided bits, since kModifiers sets both; Shift and the locks stay with
// the text.
constexpr uint32 kChordKeys = B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY | B_LEFT_COMMAND_KEY |
                              B_RIGHT_COMMAND_KEY | B_LEFT_CONTROL_KEY | B_RIGHT_CONTROL_KEY |
                              B_LEFT_OPTION_KEY | B_RIGHT_OPTION_KEY;

Uint16 own_modifier(SDL_Keycode key)
{
	switch (key) {
		case SDLK_LCTRL:
			return KMOD_LCTRL;
		case SDLK_RCTRL:
			return KMOD_RCTRL;
		case SDLK_LSHIFT:
			return KMOD_LSHIFT;
		case SDLK_RSHIFT:
			return KMOD_RSHIFT;
		default:
			return 0;
	}
}

bool is_function_key(SDL_Keycode key)
{
	// Two ranges, because SDL's codes for F12 and F13 are not adjacent: Print Screen, the arrows
	// and the keypad lie between.
	return (key >= SDLK_F1 && key <= SDLK_F12) || (key >= SDLK_F13 && key <= SDLK_F24);
}

}  // namespace

uint8 special_key_byte(SDL_Keycode key, Uint16 mod)
{
	for (const SpecialKey& special : kSpecialKeys) {
		if (special.key == key)
			return special.byte;
	}
	// With Num Lock on, a keypad digit falls through to 0 and arrives as text.
	if ((mod & KMOD_NUM) == 0) {
		for (const SpecialKey& special : kKeypadKeys) {
			if (special.key == key)
				return special.byte;
		}
	}
	return is_function_key(key) ? B_FUNCTION_KEY : 0;
}

int32 raw_key_code(const SDL_Keysym& keysym)
{
	// F5 is SDLK_F1 + 4 and so gives B_F1_KEY + 4, which is 6.
	if (keysym.sym >= SDLK_F1 && keysym.sym <= SDLK_F12)
		return B_F1_KEY + (keysym.sym - SDLK_F1);
	return static_cast<int32>(keysym.scancode);
}

int32 raw_char(SDL_Keycode key)
{
	return key >= 0x20 && key < 0x7F ? static_cast<int32>(key) : 0;
}

uint32 modifiers_from_sdl(Uint16 mod)
{
	uint32 bits = 0;
	for (const ModifierBits& modifier : kModifiers) {
		if ((mod & modifier.sdl) != 0)
			bits |= modifier.bits;
	}
	return bits;
}

Uint16 mod_held_in_x(Uint16 mod, SDL_Keycode key, unsigned int xState)
{
	Uint16 unheld = 0;
	if ((xState & kXControlMask) == 0)
		unheld |= KMOD_CTRL;
	if ((xState & kXShiftMask) == 0)
		unheld |= KMOD_SHIFT;
	// Bits are only cleared, never added. With xState 0, a press of left Control keeps KMOD_LCTRL
	// as its own modifier, while a C key loses it. X has one bit for both sides, so a held left
	// Control also keeps a KMOD_RCTRL.
	return static_cast<Uint16>(mod & ~(unheld & ~own_modifier(key)));
}

uint32 text_modifiers(uint32 keyModifiers)
{
	return keyModifiers & ~kChordKeys;
}

uint32 button_from_sdl(Uint8 button)
{
	switch (button) {
		case SDL_BUTTON_LEFT:
			return B_PRIMARY_MOUSE_BUTTON;
		case SDL_BUTTON_RIGHT:
			return B_SECONDARY_MOUSE_BUTTON;
		case SDL_BUTTON_MIDDLE:
			return B_TERTIARY_MOUSE_BUTTON;
		default:
			return 0;
	}
}

uint32 buttons_from_sdl_state(Uint32 state)
{
	uint32 buttons = 0;
	if ((state & SDL_BUTTON_LMASK) != 0)
		buttons |= B_PRIMARY_MOUSE_BUTTON;
	if ((state & SDL_BUTTON_RMASK) != 0)
		buttons |= B_SECONDARY_MOUSE_BUTTON;
	if ((state & SDL_BUTTON_MMASK) != 0)
		buttons |= B_TERTIARY_MOUSE_BUTTON;
	return buttons;
}

}  // namespace display
