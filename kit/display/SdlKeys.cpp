#include "SdlKeys.h"

#include "DisplayKeys.h"

namespace display {

namespace {

struct SpecialKey
{
	SDL_Keycode key;
	uint8 byte;
};

constexpr SpecialKey kSpecialKeys[] = {
    {SDLK_RETURN, kEnterByte},   {SDLK_RETURN2, kEnterByte},       {SDLK_KP_ENTER, kEnterByte},
    {SDLK_TAB, kTabByte},        {SDLK_BACKSPACE, kBackspaceByte}, {SDLK_ESCAPE, kEscapeByte},
    {SDLK_LEFT, kLeftArrowByte}, {SDLK_RIGHT, kRightArrowByte},    {SDLK_UP, kUpArrowByte},
    {SDLK_DOWN, kDownArrowByte}, {SDLK_HOME, kHomeByte},           {SDLK_END, kEndByte},
    {SDLK_PAGEUP, kPageUpByte},  {SDLK_PAGEDOWN, kPageDownByte},   {SDLK_DELETE, kDeleteByte},
    {SDLK_INSERT, kInsertByte},
};

struct ModifierBits
{
	Uint16 sdl;
	uint32 bits;
};

constexpr ModifierBits kModifiers[] = {
    {KMOD_LSHIFT, kShiftKey | kLeftShiftKey},
    {KMOD_RSHIFT, kShiftKey | kRightShiftKey},
    {KMOD_LCTRL, kCommandKey | kControlKey | kLeftCommandKey | kLeftControlKey},
    {KMOD_RCTRL, kCommandKey | kControlKey | kRightCommandKey | kRightControlKey},
    {KMOD_LALT, kOptionKey | kLeftOptionKey},
    {KMOD_RALT, kOptionKey | kRightOptionKey},
    {KMOD_CAPS, kCapsLock},
    {KMOD_NUM, kNumLock},
};

constexpr int32 kF1KeyCode = 0x02;

bool is_function_key(SDL_Keycode key)
{
	return (key >= SDLK_F1 && key <= SDLK_F12) || (key >= SDLK_F13 && key <= SDLK_F24);
}

}  // namespace

uint8 special_key_byte(SDL_Keycode key)
{
	for (const SpecialKey& special : kSpecialKeys) {
		if (special.key == key)
			return special.byte;
	}
	return is_function_key(key) ? kFunctionKeyByte : 0;
}

int32 raw_key_code(const SDL_Keysym& keysym)
{
	if (keysym.sym >= SDLK_F1 && keysym.sym <= SDLK_F12)
		return kF1KeyCode + (keysym.sym - SDLK_F1);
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

uint32 button_from_sdl(Uint8 button)
{
	switch (button) {
		case SDL_BUTTON_LEFT:
			return kPrimaryMouseButton;
		case SDL_BUTTON_RIGHT:
			return kSecondaryMouseButton;
		case SDL_BUTTON_MIDDLE:
			return kTertiaryMouseButton;
		default:
			return 0;
	}
}

uint32 buttons_from_sdl_state(Uint32 state)
{
	uint32 buttons = 0;
	if ((state & SDL_BUTTON_LMASK) != 0)
		buttons |= kPrimaryMouseButton;
	if ((state & SDL_BUTTON_RMASK) != 0)
		buttons |= kSecondaryMouseButton;
	if ((state & SDL_BUTTON_MMASK) != 0)
		buttons |= kTertiaryMouseButton;
	return buttons;
}

}  // namespace display
