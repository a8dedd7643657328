#ifndef _TEXT_VIEW_H
#define _TEXT_VIEW_H

// A line of plain text the user can select and edit: a caret placed and
// moved by character and word, selection with the mouse (drag, a double
// click for a word, a triple click for the line) and with Shift and the
// arrows, the desktop's clipboard (Ctrl+C, X, V), undo (Ctrl+Z) and redo
// (Ctrl+Shift+Z, Ctrl+Y). A text longer than the text rectangle scrolls
// sideways so the caret stays in view; one that fits is aligned in it.
//
// One line: a text view holds a single line of valid UTF-8. Whatever comes
// in (SetText, Insert, typing, a paste) has its line breaks and tabs turned
// into spaces, its other control codes dropped and its bytes that are not
// UTF-8 replaced with U+FFFD, so Text() may differ from what was given. The
// caret and every offset the view gives back lie between characters, never
// inside one nor between a letter and its combining accent; offsets given
// to it are moved back to the character they fall in. Tab is never typed:
// it moves the focus (BView::KeyDown), as does every key the view has no
// use for.
//
// Text runs: the run arrays of the platform's signatures are accepted and
// not used; the whole text is drawn in the view's font and high colour.
//
// Hidden typing (passwords): the view shows one bullet per character and
// never lays out, draws or measures the text itself. Copy and Cut of hidden
// text do nothing, so the clipboard never holds the secret, nor a string of
// bullets in place of what the user had there; Cut also leaves the text, as
// its part could not be pasted back.
//
// Look: the view colour (white unless set) behind the text, the selection
// highlighted and a blinking caret, both only while the view is the focus
// of the active window; the caret only while it is editable. No frame: a
// BTextControl draws its field's.
//
// Drawing while a handler runs: SetText, Insert and Delete, called from a
// handler in the window's thread, present the change before they return.
//
// Thread and lifetime: as for BView; the text is copied.

#include <memory>

#include <View.h>

#include "CaretBlinker.h"
#include "ShownText.h"
#include "TextUndo.h"

struct text_run
{
	int32 offset;
	BFont font;
	rgb_color color;
};

struct text_run_array
{
	int32 count;
	text_run runs[1];
};

class BTextView : public BView
{
public:
	// textRect is in the view's coordinates; it keeps its distance from
	// each edge of the bounds when the view is resized.
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
	// With the font and the text's colour (the high colour) given; NULL
	// keeps the defaults.
	BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
	          const rgb_color* color, uint32 resizingMode, uint32 flags);
	~BTextView() override;

	void AttachedToWindow() override;
	void DetachedFromWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void WindowActivated(bool active) override;
	void FrameResized(float newWidth, float newHeight) override;
	void MessageReceived(BMessage* message) override;
	// Taking the focus selects the whole text, as for a field tabbed into;
	// a click then places the caret.
	void MakeFocus(bool focus = true) override;
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;

	// The text. NULL gives ""; length counts bytes, and a NUL before it
	// ends the text there. SetText leaves the
	// caret at the start and forgets the undo history, as Insert and Delete
	// do.
	void SetText(const char* text, const text_run_array* runs = NULL);
	void SetText(const char* text, int32 length, const text_run_array* runs = NULL);
	const char* Text() const { return fText.Text().c_str(); }
	int32 TextLength() const { return fText.Length(); }
	// At the caret, or at offset; the selection moves with the text after
	// the insertion point.
	void Insert(const char* text, const text_run_array* runs = NULL);
	void Insert(const char* text, int32 length, const text_run_array* runs = NULL);
	void Insert(int32 offset, const char* text, int32 length, const text_run_array* runs = NULL);
	// The selection, or the bytes from start to end.
	void Delete();
	void Delete(int32 startOffset, int32 endOffset);
	// The most bytes the text may hold; longer text is cut at a character.
	// Setting it cuts the present text too. A line holds 128 KiB at most,
	// the default: past that its layout grows slow and its positions
	// overflow.
	void SetMaxBytes(int32 max);
	int32 MaxBytes() const { return fMaxBytes; }

	// The selection: start == end is the caret. Offsets are clamped to the
	// text and moved to caret positions.
	void Select(int32 startOffset, int32 endOffset);
	void GetSelection(int32* startOffset, int32* endOffset) const;
	void SelectAll();

	// Where the caret for an offset stands (its top, in view coordinates,
	// with the line's height), and the offset nearest a point.
	BPoint PointAt(int32 offset, float* height = NULL) const;
	int32 OffsetAt(BPoint point) const;
	void ScrollToOffset(int32 offset);
	void ScrollToSelection();

	// The desktop's clipboard, as plain text; what the keys do.
	void Cut();
	void Copy();
	void Paste();
	void Undo();
	void Redo();
	bool CanUndo() const { return fUndo.CanUndo(); }
	bool CanRedo() const { return fUndo.CanRedo(); }

	void SetTextRect(BRect rect);
	BRect TextRect() const;
	void SetAlignment(alignment flag);
	alignment Alignment() const { return fAlignment; }
	void MakeEditable(bool editable = true);
	bool IsEditable() const { return fEditable; }
	void MakeSelectable(bool selectable = true);
	bool IsSelectable() const { return fSelectable; }
	void HideTyping(bool enabled);
	bool IsTypingHidden() const { return fText.IsHidden(); }

protected:
	// Every change of the text goes through these two, the program's and
	// the user's alike, so a subclass can watch it; an override calls the
	// base to make the change. InsertText takes length bytes as they are
	// (NULs too, which it drops), makes them one line and keeps the text
	// within MaxBytes().
	virtual void InsertText(const char* text, int32 length, int32 offset,
	                        const text_run_array* runs);
	virtual void DeleteText(int32 fromOffset, int32 toOffset);

private:
	enum ClickUnit { kCharacters, kWords, kLine };

	// State and changes (TextView.cpp).
	void _Replace(int32 from, int32 to, std::string_view text);
	void _ProgramReplace(int32 from, int32 to, std::string_view text);
	void _UserReplace(int32 from, int32 to, std::string_view text, bool typing);
	void _SetSelection(int32 anchor, int32 caret);
	void _ShiftSelection(int32 from, int32 removed, int32 inserted);
	int32 _SelectionStart() const;
	int32 _SelectionEnd() const;
	bool _HasSelection() const { return fAnchor != fCaret; }
	void _TextChanged();

	// Drawing and geometry (TextViewDrawing.cpp).
	bool _IsActiveFocus() const;
	bool _ShowsCaret() const;
	bool _ShowsSelection() const;
	float _LineHeight() const;
	float _TextLeft() const;
	BRect _CaretRect() const;
	BRect _SelectionRect() const;
	void _DrawText(BRect clip);
	void _ScrollToCaret();
	void _InvalidateLine();
	void _UpdateCaret();
	void _Blink();

	// Mouse and keys (TextViewInput.cpp).
	uint32 _Modifiers() const;
	int32 _ClickCount() const;
	void _ExtendDrag(int32 offset);
	void _WordAt(int32 offset, int32* start, int32* end) const;
	bool _Shortcut(char key, uint32 modifiers);
	bool _SpecialKey(char key, uint32 modifiers);
	void _MoveCaret(bool forward, bool byWord, bool extend);
	void _MoveCaretTo(int32 offset, bool extend);
	void _Erase(bool forward, bool byWord);
	void _Type(const char* bytes, int32 numBytes);

	BPrivate::ShownText fText;
	// The text rectangle's distances from the bounds' edges.
	float fInsetLeft;
	float fInsetTop;
	float fInsetRight;
	float fInsetBottom;
	alignment fAlignment;
	bool fEditable;
	bool fSelectable;
	int32 fMaxBytes;
	// The selection runs from the anchor to the caret, either way round.
	int32 fAnchor;
	int32 fCaret;
	// How far the line is scrolled left, in whole pixels.
	float fScrollX;
	// A mouse press: what it selects by, and what it selected first.
	bool fTracking;
	ClickUnit fClickUnit;
	int32 fDragStart;
	int32 fDragEnd;
	BPrivate::CaretBlinker fBlinker;
	BPrivate::TextUndo fUndo;
};

#endif  // _TEXT_VIEW_H
