/*
 * Moves edits between an undo and a redo stack, with a flag telling whether the newest may still
 * grow.
 */
#include "TextUndo.h"

namespace BPrivate {

void TextUndo::Record(Edit edit, bool typing)
{
	fRedo.clear();
	if (typing && _Joins(edit)) {
		// Only the text grows; the selection kept is the one from before the run's first
		// character.
		fUndo.back().inserted.append(edit.inserted);
		return;
	}
	fUndo.push_back(std::move(edit));
	if (fUndo.size() > kMaxEdits)
		fUndo.pop_front();
	fTyping = typing;
}

// A typed character joins the run when it lands right after it and
// replaces nothing.
bool TextUndo::_Joins(const Edit& edit) const
{
	if (!fTyping || fUndo.empty() || !edit.removed.empty())
		return false;
	const Edit& last = fUndo.back();
	// After "ab" typed at 5, only an edit at 7 joins.
	return edit.offset == last.offset + (int32)last.inserted.size();
}

void TextUndo::Clear()
{
	fUndo.clear();
	fRedo.clear();
	fTyping = false;
}

std::optional<TextUndo::Edit> TextUndo::TakeUndo()
{
	fTyping = false;
	if (fUndo.empty())
		return std::nullopt;
	fRedo.push_back(std::move(fUndo.back()));
	fUndo.pop_back();
	return fRedo.back();
}

std::optional<TextUndo::Edit> TextUndo::TakeRedo()
{
	fTyping = false;
	if (fRedo.empty())
		return std::nullopt;
	fUndo.push_back(std::move(fRedo.back()));
	fRedo.pop_back();
	return fUndo.back();
}

}  // namespace BPrivate
