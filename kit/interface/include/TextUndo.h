#ifndef _TEXT_UNDO_H
#define _TEXT_UNDO_H

// Private to the interface kit: a text view's undo and redo history. Each
// edit is kept as what it removed and inserted at one offset, with the
// selection before it, so undoing restores the text and the selection
// exactly and costs only the edited bytes. Characters typed one after
// another at the caret join one edit, which one undo takes back whole; any
// other edit, a caret move or an undo ends that run. A new edit drops what
// could be redone. The oldest edits go beyond kMaxEdits.
//
// Thread: its view's window's.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <SupportDefs.h>

namespace BPrivate {

class TextUndo
{
public:
	static constexpr size_t kMaxEdits = 100;

	struct Edit
	{
		int32 offset = 0;
		std::string removed;
		std::string inserted;
		// The selection before the edit.
		int32 anchor = 0;
		int32 caret = 0;
	};

	// typing: the edit is one typed character, which may join the run of
	// typing before it.
	void Record(Edit edit, bool typing);
	// The next edit starts anew (the caret moved).
	void EndTyping() { fTyping = false; }
	void Clear();

	bool CanUndo() const { return !fUndo.empty(); }
	bool CanRedo() const { return !fRedo.empty(); }
	// The edit to take back, now redoable; nullopt when there is none.
	std::optional<Edit> TakeUndo();
	// The edit to make again, now undoable.
	std::optional<Edit> TakeRedo();

private:
	bool _Joins(const Edit& edit) const;

	std::deque<Edit> fUndo;
	std::vector<Edit> fRedo;
	bool fTyping = false;
};

}  // namespace BPrivate

#endif  // _TEXT_UNDO_H
