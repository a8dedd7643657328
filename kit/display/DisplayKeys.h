#ifndef _DISPLAY_KEYS_H
#define _DISPLAY_KEYS_H

// The platform's key bytes, modifier bits and mouse buttons, as the display
// backends put them into input messages. The values are the platform's; they
// live here so the display kit needs nothing from the interface kit.

#include <SupportDefs.h>

namespace display {

// One-byte codes of the special keys, as they appear in "bytes".
enum : uint8 {
	kHomeByte = 0x01,
	kEndByte = 0x04,
	kInsertByte = 0x05,
	kBackspaceByte = 0x08,
	kTabByte = 0x09,
	kEnterByte = 0x0A,
	kPageUpByte = 0x0B,
	kPageDownByte = 0x0C,
	kFunctionKeyByte = 0x10,
	kEscapeByte = 0x1B,
	kLeftArrowByte = 0x1C,
	kRightArrowByte = 0x1D,
	kUpArrowByte = 0x1E,
	kDownArrowByte = 0x1F,
	kDeleteByte = 0x7F,
};

// Modifier bits of "modifiers".
enum : uint32 {
	kShiftKey = 0x1,
	kCommandKey = 0x2,
	kControlKey = 0x4,
	kCapsLock = 0x8,
	kNumLock = 0x20,
	kOptionKey = 0x40,
	kLeftShiftKey = 0x100,
	kRightShiftKey = 0x200,
	kLeftCommandKey = 0x400,
	kRightCommandKey = 0x800,
	kLeftControlKey = 0x1000,
	kRightControlKey = 0x2000,
	kLeftOptionKey = 0x4000,
	kRightOptionKey = 0x8000,
};

// Bits of "buttons".
enum : uint32 {
	kPrimaryMouseButton = 1,
	kSecondaryMouseButton = 2,
	kTertiaryMouseButton = 4,
};

}  // namespace display

#endif  // _DISPLAY_KEYS_H
