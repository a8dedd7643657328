#ifndef _LINE_TEXT_H
#define _LINE_TEXT_H

// Private to the interface kit: the text a one-line text view holds. Text
// from outside (typed, pasted, set by the program) is made into one line of
// valid UTF-8 before it is kept, so offsets always fall on characters and
// nothing in it can act as a line break or a control code:
//   - line breaks (CR, LF, CR LF, NEL, U+2028, U+2029) and the other
//     blanks among the control codes (tab, vertical tab, form feed) become
//     one space each;
//   - every other control code (C0, DEL, C1) is dropped;
//   - a byte that does not begin a well-formed UTF-8 character (stray
//     continuation bytes, overlong forms, surrogates, past U+10FFFF, a cut
//     sequence) becomes U+FFFD, one per byte.
// Pure functions; any thread.

#include <string>
#include <string_view>
#include <vector>

#include <SupportDefs.h>

namespace BPrivate {

std::string OneLineText(std::string_view text);

// The largest offset at or before offset (clamped to the text) that does
// not fall inside a UTF-8 character.
size_t CharacterStartAtOrBefore(std::string_view text, size_t offset);

// The offset of every character of valid UTF-8 text, and its length last.
std::vector<int32> CharacterStarts(std::string_view text);

}  // namespace BPrivate

#endif  // _LINE_TEXT_H
