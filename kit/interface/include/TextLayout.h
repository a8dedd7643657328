#ifndef _TEXT_LAYOUT_H
#define _TEXT_LAYOUT_H

// One line of plain text laid out as DrawString draws it, for editing: where
// the caret stands for a byte offset, which character lies under an x, and
// the character and word boundaries a caret moves by. Everything comes from
// one layout of the whole line, so kerning and shaping count exactly, and a
// long line is laid out once, not measured piece by piece.
//
// Offsets are byte offsets into the text as given (UTF-8, up to the first
// NUL). Every offset this class returns is a caret position: never inside a
// character, nor between a letter and the accent that combines with it.
// Bytes that are not UTF-8 count as one character each (they show as
// U+FFFD). x is in pixels from the start of the line, as DrawString's.
//
// Thread: one thread at a time, like a BFont; the layout is made with the
// text engine of the thread that asks, and made again if another asks later.

#include <memory>
#include <string>

#include <Font.h>
#include <SupportDefs.h>

class BTextLayout
{
public:
	// An empty line in be_plain_font, or in font.
	BTextLayout();
	explicit BTextLayout(const BFont& font);
	~BTextLayout();

	BTextLayout(const BTextLayout&) = delete;
	BTextLayout& operator=(const BTextLayout&) = delete;

	// NULL gives "". The text is copied.
	void SetText(const char* text);
	void SetText(const char* text, int32 length);
	const char* Text() const { return fText.c_str(); }
	int32 TextLength() const { return (int32)fText.size(); }
	void SetFont(const BFont& font);
	const BFont& Font() const { return fFont; }

	// The line's width, as BFont::StringWidth gives it.
	float Width() const;
	// Where the caret stands before the character at offset (at the end
	// for TextLength()). An offset inside a character counts as its start;
	// offsets outside the text are clamped to it.
	float CaretX(int32 offset) const;
	// The caret position nearest to x: before a character when x is in its
	// first half, after it in its second.
	int32 OffsetAt(float x) const;
	// The offset of the character under x, or -1 when x is before the line
	// or past its end.
	int32 CharacterAt(float x) const;

	// The caret position at or before offset.
	int32 CaretAtOrBefore(int32 offset) const;
	// The caret positions one character after and before offset (the text's
	// ends stay where they are).
	int32 NextCharacter(int32 offset) const;
	int32 PreviousCharacter(int32 offset) const;
	// The end of the word at or after offset, and the start of the word
	// before it, as the caret moves word by word (the text's ends when there
	// is none).
	int32 NextWordBoundary(int32 offset) const;
	int32 PreviousWordBoundary(int32 offset) const;

private:
	struct Line;

	const Line& _Line() const;

	std::string fText;
	BFont fFont;
	mutable std::unique_ptr<Line> fLine;
};

#endif  // _TEXT_LAYOUT_H
