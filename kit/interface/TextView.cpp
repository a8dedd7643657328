// BTextView: construction, the text and its changes, the selection and the
// settings.

#include <TextView.h>

#include <Window.h>

#include <algorithm>
#include <cstring>

#include "LineText.h"
#include "PresentChange.h"

using BPrivate::CharacterStartAtOrBefore;
using BPrivate::OneLineText;
using BPrivate::PresentChange;

namespace {

// Pango lays a line out in time that grows faster than its length once
// scripts and fonts mix (100 kB of mixed text take 0.1 s, 200 kB 0.4 s),
// and its positions overflow past about two million pixels: a line is kept
// within this, which a 100 kB paste still fits.
constexpr int32 kMaxLineBytes = 128 * 1024;

std::string_view view_of(const char* text, int32 length)
{
	if (text == NULL || length <= 0)
		return std::string_view();
	return std::string_view(text, strnlen(text, length));
}

}  // namespace

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
                     uint32 flags)
    : BView(frame, name, resizingMode, flags),
      fInsetLeft(0),
      fInsetTop(0),
      fInsetRight(0),
      fInsetBottom(0),
      fAlignment(B_ALIGN_LEFT),
      fEditable(true),
      fSelectable(true),
      fMaxBytes(kMaxLineBytes),
      fAnchor(0),
      fCaret(0),
      fScrollX(0),
      fTracking(false),
      fClickUnit(kCharacters),
      fDragStart(0),
      fDragEnd(0)
{
	SetTextRect(textRect);
	BFont font;
	GetFont(&font);
	fText.SetFont(font);
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
                     const rgb_color* color, uint32 resizingMode, uint32 flags)
    : BTextView(frame, name, textRect, resizingMode, flags)
{
	if (font != NULL)
		SetFont(font);
	if (color != NULL)
		SetHighColor(*color);
}

BTextView::~BTextView() = default;

void BTextView::AttachedToWindow()
{
	_UpdateCaret();
}

void BTextView::DetachedFromWindow()
{
	fBlinker.Stop();
	fTracking = false;
}

void BTextView::SetText(const char* text, const text_run_array* runs)
{
	SetText(text, text != NULL ? (int32)strlen(text) : 0, runs);
}

void BTextView::SetText(const char* text, int32 length, const text_run_array*)
{
	_ProgramReplace(0, TextLength(), view_of(text, length));
	_SetSelection(0, 0);
	fScrollX = 0;
	_ScrollToCaret();
	PresentChange(this);
}

void BTextView::Insert(const char* text, const text_run_array* runs)
{
	Insert(text, text != NULL ? (int32)strlen(text) : 0, runs);
}

void BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
	Insert(_SelectionStart(), text, length, runs);
}

void BTextView::Insert(int32 offset, const char* text, int32 length, const text_run_array*)
{
	offset = fText.CaretAtOrBefore(offset);
	_ProgramReplace(offset, offset, view_of(text, length));
	PresentChange(this);
}

void BTextView::Delete()
{
	Delete(_SelectionStart(), _SelectionEnd());
}

void BTextView::Delete(int32 startOffset, int32 endOffset)
{
	int32 from = fText.CaretAtOrBefore(std::min(startOffset, endOffset));
	int32 to = fText.CaretAtOrAfter(std::max(startOffset, endOffset));
	if (from == to)
		return;
	_ProgramReplace(from, to, std::string_view());
	PresentChange(this);
}

void BTextView::SetMaxBytes(int32 max)
{
	fMaxBytes = std::clamp(max, (int32)0, kMaxLineBytes);
	if (TextLength() <= fMaxBytes)
		return;
	int32 cut = fText.CaretAtOrBefore((int32)CharacterStartAtOrBefore(fText.Text(), fMaxBytes));
	_ProgramReplace(cut, TextLength(), std::string_view());
}

void BTextView::InsertText(const char* text, int32 length, int32 offset, const text_run_array*)
{
	if (text == NULL || length <= 0)
		return;
	std::string line = OneLineText(std::string_view(text, length));
	size_t room = (size_t)std::max(fMaxBytes - TextLength(), (int32)0);
	if (line.size() > room)
		line.resize(CharacterStartAtOrBefore(line, room));
	if (line.empty())
		return;
	offset = std::clamp(offset, (int32)0, TextLength());
	std::string whole = fText.Text();
	whole.insert((size_t)offset, line);
	fText.SetText(std::move(whole));
	_ShiftSelection(offset, 0, (int32)line.size());
}

void BTextView::DeleteText(int32 fromOffset, int32 toOffset)
{
	fromOffset = std::clamp(fromOffset, (int32)0, TextLength());
	toOffset = std::clamp(toOffset, fromOffset, TextLength());
	if (fromOffset == toOffset)
		return;
	std::string whole = fText.Text();
	whole.erase((size_t)fromOffset, (size_t)(toOffset - fromOffset));
	fText.SetText(std::move(whole));
	_ShiftSelection(fromOffset, toOffset - fromOffset, 0);
}

// Every change goes through the two hooks; the line is then redrawn.
void BTextView::_Replace(int32 from, int32 to, std::string_view text)
{
	if (to > from)
		DeleteText(from, to);
	if (!text.empty())
		InsertText(text.data(), (int32)text.size(), from, NULL);
	_TextChanged();
}

// The program's changes leave nothing to undo: the history's offsets would
// no longer match the text.
void BTextView::_ProgramReplace(int32 from, int32 to, std::string_view text)
{
	fUndo.Clear();
	_Replace(from, to, text);
}

// The user's edit, kept for undo, leaves the caret after what it inserted.
void BTextView::_UserReplace(int32 from, int32 to, std::string_view text, bool typing)
{
	BPrivate::TextUndo::Edit edit;
	edit.offset = from;
	edit.removed = fText.Text().substr(from, to - from);
	edit.anchor = fAnchor;
	edit.caret = fCaret;
	int32 before = TextLength();
	_Replace(from, to, text);
	int32 inserted = TextLength() - before + (to - from);
	if (inserted == 0 && to == from)
		return;
	edit.inserted = fText.Text().substr(from, inserted);
	int32 caret = fText.CaretAtOrAfter(from + inserted);
	_SetSelection(caret, caret);
	// After the caret's move, which would end a run of typing.
	fUndo.Record(std::move(edit), typing);
}

// Offsets after the change move with the text; those inside what was
// removed go to its start.
void BTextView::_ShiftSelection(int32 from, int32 removed, int32 inserted)
{
	auto shift = [&](int32 offset) {
		if (offset >= from + removed)
			return offset - removed + inserted;
		return offset > from ? from : offset;
	};
	fAnchor = shift(fAnchor);
	fCaret = shift(fCaret);
	fDragStart = fDragEnd = fCaret;
}

void BTextView::_TextChanged()
{
	fAnchor = fText.CaretAtOrBefore(fAnchor);
	fCaret = fText.CaretAtOrBefore(fCaret);
	_ScrollToCaret();
	_InvalidateLine();
	_UpdateCaret();
}

void BTextView::Select(int32 startOffset, int32 endOffset)
{
	int32 start = fText.CaretAtOrBefore(std::min(startOffset, endOffset));
	int32 end =
	    startOffset == endOffset ? start : fText.CaretAtOrAfter(std::max(startOffset, endOffset));
	_SetSelection(start, end);
}

void BTextView::GetSelection(int32* startOffset, int32* endOffset) const
{
	if (startOffset != NULL)
		*startOffset = _SelectionStart();
	if (endOffset != NULL)
		*endOffset = _SelectionEnd();
}

void BTextView::SelectAll()
{
	_SetSelection(0, TextLength());
}

int32 BTextView::_SelectionStart() const
{
	return std::min(fAnchor, fCaret);
}

int32 BTextView::_SelectionEnd() const
{
	return std::max(fAnchor, fCaret);
}

// The caret's move ends a run of typing; the line redraws only when what
// it shows changed.
void BTextView::_SetSelection(int32 anchor, int32 caret)
{
	anchor = std::clamp(anchor, (int32)0, TextLength());
	caret = std::clamp(caret, (int32)0, TextLength());
	if (anchor == fAnchor && caret == fCaret)
		return;
	bool shown = _ShowsSelection() || _ShowsCaret();
	fAnchor = anchor;
	fCaret = caret;
	fUndo.EndTyping();
	_ScrollToCaret();
	if (shown || _ShowsSelection() || _ShowsCaret())
		_InvalidateLine();
	_UpdateCaret();
}

void BTextView::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	BFont mine;
	GetFont(&mine);
	fText.SetFont(mine);
	_ScrollToCaret();
	Invalidate();
}

void BTextView::SetTextRect(BRect rect)
{
	BRect bounds = Bounds();
	fInsetLeft = rect.left - bounds.left;
	fInsetTop = rect.top - bounds.top;
	fInsetRight = bounds.right - rect.right;
	fInsetBottom = bounds.bottom - rect.bottom;
	_ScrollToCaret();
	Invalidate();
}

BRect BTextView::TextRect() const
{
	BRect bounds = Bounds();
	return BRect(bounds.left + fInsetLeft, bounds.top + fInsetTop, bounds.right - fInsetRight,
	             bounds.bottom - fInsetBottom);
}

void BTextView::SetAlignment(alignment flag)
{
	if (flag == fAlignment)
		return;
	fAlignment = flag;
	_ScrollToCaret();
	Invalidate();
}

void BTextView::MakeEditable(bool editable)
{
	if (editable == fEditable)
		return;
	fEditable = editable;
	fUndo.Clear();
	_InvalidateLine();
	_UpdateCaret();
}

void BTextView::MakeSelectable(bool selectable)
{
	if (selectable == fSelectable)
		return;
	fSelectable = selectable;
	if (!selectable)
		_SetSelection(fCaret, fCaret);
	_InvalidateLine();
}

// The undo history would hold the secret's pieces, or offsets into a text
// shown another way: it goes.
void BTextView::HideTyping(bool enabled)
{
	if (enabled == fText.IsHidden())
		return;
	fText.SetHidden(enabled);
	fUndo.Clear();
	_TextChanged();
}
