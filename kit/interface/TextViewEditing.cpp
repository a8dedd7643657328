// BTextView's editing commands: the clipboard and the undo history.

#include <TextView.h>

#include "ClipboardText.h"

// Hidden text never reaches the clipboard (see TextView.h).
void BTextView::Copy()
{
	if (!_HasSelection() || IsTypingHidden())
		return;
	int32 start = _SelectionStart();
	BPrivate::SetClipboardText(fText.Text().substr(start, _SelectionEnd() - start));
}

void BTextView::Cut()
{
	if (!fEditable || !_HasSelection() || IsTypingHidden())
		return;
	Copy();
	_UserReplace(_SelectionStart(), _SelectionEnd(), std::string_view(), false);
}

// What the clipboard holds is made one line of valid UTF-8 on its way in,
// as all text is (InsertText).
void BTextView::Paste()
{
	if (!fEditable)
		return;
	std::string text = BPrivate::ClipboardText();
	if (!text.empty())
		_UserReplace(_SelectionStart(), _SelectionEnd(), text, false);
}

void BTextView::Undo()
{
	if (!fEditable)
		return;
	std::optional<BPrivate::TextUndo::Edit> edit = fUndo.TakeUndo();
	if (!edit.has_value())
		return;
	int32 from = edit->offset;
	_Replace(from, from + (int32)edit->inserted.size(), edit->removed);
	_SetSelection(edit->anchor, edit->caret);
}

void BTextView::Redo()
{
	if (!fEditable)
		return;
	std::optional<BPrivate::TextUndo::Edit> edit = fUndo.TakeRedo();
	if (!edit.has_value())
		return;
	int32 from = edit->offset;
	_Replace(from, from + (int32)edit->removed.size(), edit->inserted);
	int32 caret = from + (int32)edit->inserted.size();
	_SetSelection(caret, caret);
}
