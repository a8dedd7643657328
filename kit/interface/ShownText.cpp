/*
 * Holds a text together with the layout of what is shown for it: the text itself or, while hidden,
 * one bullet per character. Offsets into the two differ while hidden, so ShownOffset and
 * TextOffset convert through fStarts, which _Relayout rebuilds whenever the text or the mode
 * changes. While the text is shown fStarts is empty, so whatever reads it must test fHidden first.
 */
#include "ShownText.h"

#include <algorithm>

#include "LineText.h"

namespace BPrivate {

ShownText::ShownText() : fHidden(false) {}

void ShownText::SetText(std::string text)
{
	fText = std::move(text);
	_Relayout();
}

void ShownText::SetHidden(bool hidden)
{
	if (hidden == fHidden)
		return;
	fHidden = hidden;
	_Relayout();
}

void ShownText::SetFont(const BFont& font)
{
	fLayout.SetFont(font);
}

void ShownText::_Relayout()
{
	if (!fHidden) {
		fStarts.clear();
		fMask.clear();
		fLayout.SetText(fText.data(), Length());
		return;
	}
	// The last entry is the text's end, so there is one bullet fewer than there are entries.
	fStarts = CharacterStarts(fText);
	fMask.clear();
	fMask.reserve((fStarts.size() - 1) * kBullet.size());
	for (size_t i = 1; i < fStarts.size(); i++)
		fMask.append(kBullet);
	fLayout.SetText(fMask.data(), (int32)fMask.size());
}

size_t ShownText::_CharacterIndex(int32 offset) const
{
	// An offset inside a character counts as that character: with starts 0, 1, 3, offset 2 gives
	// index 1.
	auto after = std::upper_bound(fStarts.begin(), fStarts.end(), offset);
	return after == fStarts.begin() ? 0 : after - fStarts.begin() - 1;
}

int32 ShownText::ShownOffset(int32 offset) const
{
	if (!fHidden)
		return std::clamp(offset, (int32)0, Length());
	return (int32)(_CharacterIndex(offset) * kBullet.size());
}

int32 ShownText::TextOffset(int32 shownOffset) const
{
	if (!fHidden)
		return std::clamp(shownOffset, (int32)0, Length());
	// Negative offsets are raised to 0 before the division, which is unsigned and would turn them
	// into huge indexes.
	size_t index = std::max(shownOffset, (int32)0) / kBullet.size();
	return fStarts[std::min(index, fStarts.size() - 1)];
}

void ShownText::ShownRange(float fromX, float toX, int32* start, int32* end) const
{
	*start = fLayout.PreviousCharacter(fLayout.OffsetAt(fromX));
	*end = fLayout.NextCharacter(fLayout.OffsetAt(toX));
}

int32 ShownText::CaretAtOrBefore(int32 offset) const
{
	if (offset <= 0)
		return 0;
	if (offset >= Length())
		return Length();
	if (fHidden)
		return fStarts[_CharacterIndex(offset)];
	return fLayout.CaretAtOrBefore(offset);
}

int32 ShownText::CaretAtOrAfter(int32 offset) const
{
	int32 before = CaretAtOrBefore(offset);
	return before == offset ? offset : NextCharacter(before);
}

int32 ShownText::NextCharacter(int32 offset) const
{
	if (fHidden)
		return TextOffset(ShownOffset(offset) + (int32)kBullet.size());
	return fLayout.NextCharacter(offset);
}

int32 ShownText::PreviousCharacter(int32 offset) const
{
	if (!fHidden)
		return fLayout.PreviousCharacter(offset);
	// From inside a character the step goes only to its start.
	int32 before = CaretAtOrBefore(offset);
	if (before < offset)
		return before;
	return TextOffset(ShownOffset(offset) - (int32)kBullet.size());
}

int32 ShownText::NextWordBoundary(int32 offset) const
{
	// Hidden text counts as one word, so word moves do not reveal where its spaces are.
	return fHidden ? Length() : fLayout.NextWordBoundary(offset);
}

int32 ShownText::PreviousWordBoundary(int32 offset) const
{
	return fHidden ? 0 : fLayout.PreviousWordBoundary(offset);
}

}  // namespace BPrivate
