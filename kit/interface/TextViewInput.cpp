// BTextView's input: selecting with the mouse, and the keys that move the
// caret, edit the text and reach the clipboard and the undo history.

#include <TextView.h>

#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr uint32 kCommandKeys = B_COMMAND_KEY | B_CONTROL_KEY;

}  // namespace

uint32 BTextView::_Modifiers() const
{
	int32 modifiers = 0;
	BMessage* message = Window() != NULL ? Window()->CurrentMessage() : NULL;
	if (message == NULL || message->FindInt32("modifiers", &modifiers) != B_OK)
		return 0;
	return (uint32)modifiers;
}

int32 BTextView::_ClickCount() const
{
	int32 clicks = 1;
	BMessage* message = Window() != NULL ? Window()->CurrentMessage() : NULL;
	if (message == NULL || message->FindInt32("clicks", &clicks) != B_OK)
		return 1;
	return std::max(clicks, (int32)1);
}

// A click places the caret (Shift: extends the selection to it), a double
// click selects a word and a triple click the line; dragging extends by
// the same unit.
void BTextView::MouseDown(BPoint where)
{
	if (!fSelectable)
		return;
	if (!IsFocus())
		MakeFocus(true);
	int32 clicks = _ClickCount();
	int32 offset = OffsetAt(where);
	fClickUnit = clicks >= 3 ? kLine : clicks == 2 ? kWords : kCharacters;
	if (fClickUnit == kLine) {
		fDragStart = 0;
		fDragEnd = TextLength();
	} else if (fClickUnit == kWords) {
		_WordAt(offset, &fDragStart, &fDragEnd);
	} else {
		fDragStart = fDragEnd = offset;
	}
	bool extend = fClickUnit == kCharacters && (_Modifiers() & B_SHIFT_KEY) != 0;
	_SetSelection(extend ? fAnchor : fDragStart, fDragEnd);
	if (extend)
		fDragStart = fDragEnd = fAnchor;
	fTracking = true;
	// Outside a real press there is no mouse to hold (see BButton).
	(void)SetMouseEventMask(B_POINTER_EVENTS);
}

void BTextView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (fTracking)
		_ExtendDrag(OffsetAt(where));
}

void BTextView::MouseUp(BPoint where)
{
	if (!fTracking)
		return;
	_ExtendDrag(OffsetAt(where));
	fTracking = false;
}

// What the press selected stays selected; the selection grows from it to
// the unit under the pointer. Past the line's ends the caret follows the
// pointer out, and the line scrolls with it.
void BTextView::_ExtendDrag(int32 offset)
{
	if (fClickUnit == kLine)
		return;
	int32 start = offset, end = offset;
	if (fClickUnit == kWords)
		_WordAt(offset, &start, &end);
	if (start < fDragStart)
		_SetSelection(fDragEnd, start);
	else
		_SetSelection(fDragStart, std::max(end, fDragEnd));
}

// The word the character at offset belongs to, or the blanks between two
// words when it is one of them.
void BTextView::_WordAt(int32 offset, int32* start, int32* end) const
{
	int32 length = TextLength();
	int32 character = offset < length ? offset : fText.PreviousCharacter(length);
	int32 next = fText.NextCharacter(character);
	int32 wordStart = fText.PreviousWordBoundary(next);
	int32 wordEnd = fText.NextWordBoundary(wordStart);
	if (wordStart <= character && character < wordEnd) {
		*start = wordStart;
		*end = wordEnd;
		return;
	}
	int32 nextEnd = fText.NextWordBoundary(character);
	int32 nextStart = fText.PreviousWordBoundary(nextEnd);
	*start = wordEnd <= character ? wordEnd : 0;
	*end = nextStart > character ? nextStart : length;
}

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	if (bytes == NULL || numBytes <= 0)
		return;
	uint32 modifiers = _Modifiers();
	bool command = (modifiers & kCommandKeys) != 0;
	if (numBytes == 1 && _SpecialKey(bytes[0], modifiers))
		return;
	if (numBytes == 1 && command && _Shortcut(bytes[0], modifiers))
		return;
	if (!command && (unsigned char)bytes[0] >= B_SPACE && bytes[0] != B_DELETE) {
		_Type(bytes, numBytes);
		return;
	}
	BView::KeyDown(bytes, numBytes);
}

// Ctrl (or the command key) with a letter.
bool BTextView::_Shortcut(char key, uint32 modifiers)
{
	bool shift = (modifiers & B_SHIFT_KEY) != 0;
	switch (tolower((unsigned char)key)) {
		case 'a':
			if (fSelectable)
				SelectAll();
			return true;
		case 'c':
			Copy();
			return true;
		case 'x':
			Cut();
			return true;
		case 'v':
			Paste();
			return true;
		case 'z':
			if (shift)
				Redo();
			else
				Undo();
			return true;
		case 'y':
			Redo();
			return true;
		default:
			return false;
	}
}

// The arrows, Home and End move the caret (Shift extends, Ctrl goes by
// words); Backspace and Delete erase; Shift+Delete, Ctrl+Insert and
// Shift+Insert are the older Cut, Copy and Paste.
bool BTextView::_SpecialKey(char key, uint32 modifiers)
{
	bool shift = (modifiers & B_SHIFT_KEY) != 0;
	bool command = (modifiers & kCommandKeys) != 0;
	switch (key) {
		case B_LEFT_ARROW:
			_MoveCaret(false, command, shift);
			return true;
		case B_RIGHT_ARROW:
			_MoveCaret(true, command, shift);
			return true;
		case B_HOME:
			_MoveCaretTo(0, shift);
			return true;
		case B_END:
			_MoveCaretTo(TextLength(), shift);
			return true;
		case B_BACKSPACE:
			_Erase(false, command);
			return true;
		case B_DELETE:
			if (shift)
				Cut();
			else
				_Erase(true, command);
			return true;
		case B_INSERT:
			if (command)
				Copy();
			else if (shift)
				Paste();
			return true;
		default:
			return false;
	}
}

// Without Shift a selection collapses to the side the arrow points to.
void BTextView::_MoveCaret(bool forward, bool byWord, bool extend)
{
	if (!extend && _HasSelection()) {
		_MoveCaretTo(forward ? _SelectionEnd() : _SelectionStart(), false);
		return;
	}
	int32 target = 0;
	if (byWord)
		target = forward ? fText.NextWordBoundary(fCaret) : fText.PreviousWordBoundary(fCaret);
	else
		target = forward ? fText.NextCharacter(fCaret) : fText.PreviousCharacter(fCaret);
	_MoveCaretTo(target, extend);
}

void BTextView::_MoveCaretTo(int32 offset, bool extend)
{
	if (!fSelectable && !fEditable)
		return;
	bool keepAnchor = extend && fSelectable;
	_SetSelection(keepAnchor ? fAnchor : offset, offset);
}

// The selection, or the character (Ctrl: the word) before or after the
// caret, as one whole character however many bytes it has.
void BTextView::_Erase(bool forward, bool byWord)
{
	if (!fEditable)
		return;
	int32 from = _SelectionStart(), to = _SelectionEnd();
	if (from == to && forward)
		to = byWord ? fText.NextWordBoundary(fCaret) : fText.NextCharacter(fCaret);
	else if (from == to)
		from = byWord ? fText.PreviousWordBoundary(fCaret) : fText.PreviousCharacter(fCaret);
	if (from != to)
		_UserReplace(from, to, std::string_view(), false);
}

void BTextView::_Type(const char* bytes, int32 numBytes)
{
	if (fEditable)
		_UserReplace(_SelectionStart(), _SelectionEnd(), std::string_view(bytes, numBytes), true);
}
