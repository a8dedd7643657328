#ifndef _SDL_KEYS_H
#define _SDL_KEYS_H

// SDL's key, modifier and button codes turned into the platform's values
// (InterfaceDefs.h). Pure functions; any thread.

#include <SDL.h>

#include <SupportDefs.h>

namespace display {

// The one-byte code of a special key (Return, arrows, F-keys, the keypad's
// arrows without Num Lock...), or 0 when the key is an ordinary one whose
// text comes from text input.
uint8 special_key_byte(SDL_Keycode key, Uint16 mod);

// The "key" field: the platform's codes 2 to 13 for F1 to F12, else the SDL
// scancode (a USB usage code), which stays the same under every layout.
int32 raw_key_code(const SDL_Keysym& keysym);

// The byte of the unshifted key, or 0 outside printable ASCII.
int32 raw_char(SDL_Keycode key);

// Ctrl counts as the command key as well, so the platform's Command
// shortcuts (copy, paste, select all) work with Ctrl.
uint32 modifiers_from_sdl(Uint16 mod);

// SDL's modifiers for a key event less the Control and Shift that the X
// server's state for the same key (XKeyEvent.state: the modifiers held just
// before it) does not hold. The event's own key counts as held: the state
// of a press of Control does not hold Control yet. SDL keeps its own state,
// which a release it took for an auto-repeat leaves stale.
Uint16 mod_held_in_x(Uint16 mod, SDL_Keycode key, unsigned int xState);

// The modifiers a character of text input carries: those of its key but
// Control, Command and Alt. X types a control code, not text, for Control
// with a letter, and text with Alt is text; yet SDL's own modifier state,
// which every key event copies, can keep a Control or Alt whose release it
// took for an auto-repeat (a press of the same key queued within 2 ms of
// the release, as in a burst of typing), and a letter carrying it would be
// taken for a shortcut.
uint32 text_modifiers(uint32 keyModifiers);

// B_PRIMARY_MOUSE_BUTTON... for one SDL button number, or 0 for side buttons.
uint32 button_from_sdl(Uint8 button);
// The same for SDL's button-state bit mask.
uint32 buttons_from_sdl_state(Uint32 state);

}  // namespace display

#endif  // _SDL_KEYS_H
