#ifndef _TEXT_CAP_H
#define _TEXT_CAP_H

// Private to the interface kit: the part of a long text that a line could
// show, which is all that may be measured or drawn of it. The text engine
// lays out every character it is given: a text of megabytes would cost
// hundreds of megabytes and seconds, and its width would overflow the
// engine's units past about 2.1 million pixels.
//
// No glyph that takes room is narrower than a tenth of its font's size, so
// a width shows at most width / (size / 10) characters; MostShownCharacters
// adds a margin and never gives more than kMostCharacters, what the widest
// screen could show at half a pixel a character. Only characters without
// width (combining marks, joiners) can exceed the bound, and a text of
// those is then shown cut where it would not need to be, never wrongly.
//
// A character is a byte that does not continue a UTF-8 sequence, with the
// continuation bytes after it; every cut falls before one, and a cut never
// looks further than four bytes a character, so a run of stray continuation
// bytes costs no more than the characters it stands for. Pure functions;
// any thread.

#include <cstddef>
#include <string_view>

#include <Font.h>

namespace BPrivate {

constexpr size_t kMostCharacters = 1 << 16;

// The most characters of font that a line width pixels wide could show.
size_t MostShownCharacters(const BFont& font, float width);

// The start and the end of text with at most count characters.
std::string_view LeadingCharacters(std::string_view text, size_t count);
std::string_view TrailingCharacters(std::string_view text, size_t count);

}  // namespace BPrivate

#endif  // _TEXT_CAP_H
