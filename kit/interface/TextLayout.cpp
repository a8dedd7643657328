/*
 * Answers caret and boundary questions from a cached layout of the line. The setters only store
 * their value and drop the cache, so several changes in a row cost one layout, made at the next
 * query.
 */
#include <TextLayout.h>

#include <cstring>

#include "drawing/LineLayout.h"

using BPrivate::LineLayout;

BTextLayout::BTextLayout() : BTextLayout(*be_plain_font) {}

BTextLayout::BTextLayout(const BFont& font) : fFont(font) {}

BTextLayout::~BTextLayout() = default;

void BTextLayout::SetText(const char* text)
{
	fText = text != NULL ? text : "";
	fLine.reset();
}

void BTextLayout::SetText(const char* text, int32 length)
{
	// Copying stops at the first NUL: "ab", a NUL and "cd" with length 5 keep 2 bytes.
	fText = text != NULL && length > 0 ? std::string(text, strnlen(text, length)) : "";
	fLine.reset();
}

void BTextLayout::SetFont(const BFont& font)
{
	fFont = font;
	fLine.reset();
}

// Laid out when first asked, by the asking thread's text engine.
const LineLayout& BTextLayout::_Line() const
{
	// The returned reference lasts until a setter drops the layout or another thread's query
	// replaces it.
	if (fLine == NULL || !fLine->MadeInThisThread())
		fLine = std::make_unique<LineLayout>(fFont, fText);
	return *fLine;
}

float BTextLayout::Width() const
{
	return _Line().Width();
}

float BTextLayout::CaretX(int32 offset) const
{
	const LineLayout& line = _Line();
	// The offset is first moved back to a caret stop: 1 inside a leading two-byte character counts
	// as 0.
	return line.CaretX(line.StopAtOrBefore(offset));
}

int32 BTextLayout::OffsetAt(float x) const
{
	return _Line().OffsetAt(x);
}

int32 BTextLayout::CharacterAt(float x) const
{
	return _Line().CharacterAt(x);
}

int32 BTextLayout::NextCharacter(int32 offset) const
{
	return _Line().NextStop(offset);
}

int32 BTextLayout::PreviousCharacter(int32 offset) const
{
	return _Line().PreviousStop(offset);
}

int32 BTextLayout::NextWordBoundary(int32 offset) const
{
	return _Line().NextWordEnd(offset);
}

int32 BTextLayout::PreviousWordBoundary(int32 offset) const
{
	return _Line().PreviousWordStart(offset);
}
