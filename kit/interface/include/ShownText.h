#ifndef _SHOWN_TEXT_H
#define _SHOWN_TEXT_H

// Private to the interface kit: a text view's text and what it shows of it,
// laid out for editing. Plainly shown, the two are the same; with hidden
// typing the view shows one bullet (U+2022) per character and the text
// itself is never laid out, drawn or measured. Every offset in and out is
// an offset into the text itself, and every offset given back is a caret
// position: never inside a character (nor, shown plainly, between a letter
// and its combining accent).
//
// A hidden text counts its characters as code points: each shows as one
// bullet and Backspace takes one back, so what the user sees and what the
// keys do agree. Its words are the whole text, since bullets show none.
//
// Thread: its view's window's, as for BTextLayout.

#include <string>
#include <string_view>
#include <vector>

#include <Font.h>
#include <SupportDefs.h>
#include <TextLayout.h>

namespace BPrivate {

class ShownText
{
public:
	static constexpr std::string_view kBullet = "\xE2\x80\xA2";

	ShownText();

	// The text must be one valid line (OneLineText).
	void SetText(std::string text);
	const std::string& Text() const { return fText; }
	int32 Length() const { return (int32)fText.size(); }
	void SetHidden(bool hidden);
	bool IsHidden() const { return fHidden; }
	void SetFont(const BFont& font);

	// What is drawn, and where in it a text offset lies.
	const std::string& Shown() const { return fHidden ? fMask : fText; }
	int32 ShownOffset(int32 offset) const;
	int32 TextOffset(int32 shownOffset) const;
	// The shown offsets of the characters drawn between two x positions,
	// one character more at each side, for drawing a part of a long line.
	void ShownRange(float fromX, float toX, int32* start, int32* end) const;
	// The layout of what is shown: its width and the x of a shown offset.
	const BTextLayout& ShownLayout() const { return fLayout; }

	float CaretX(int32 offset) const { return fLayout.CaretX(ShownOffset(offset)); }
	int32 OffsetAt(float x) const { return TextOffset(fLayout.OffsetAt(x)); }
	// The caret position at or before offset, and the nearest one after it
	// when offset is not one.
	int32 CaretAtOrBefore(int32 offset) const;
	int32 CaretAtOrAfter(int32 offset) const;
	int32 NextCharacter(int32 offset) const;
	int32 PreviousCharacter(int32 offset) const;
	int32 NextWordBoundary(int32 offset) const;
	int32 PreviousWordBoundary(int32 offset) const;

private:
	void _Relayout();
	// The index in fStarts of the last character starting at or before
	// offset.
	size_t _CharacterIndex(int32 offset) const;

	std::string fText;
	bool fHidden;
	std::string fMask;
	// Where each character of a hidden text starts, and its length.
	std::vector<int32> fStarts;
	BTextLayout fLayout;
};

}  // namespace BPrivate

#endif  // _SHOWN_TEXT_H
