#ifndef _CONTROL_PAINTER_H
#define _CONTROL_PAINTER_H

// The one place where the look of the standard controls lives: bevels,
// frames, check marks, focus marks, boxes, bars and scroll bars, drawn with a
// view's drawing calls from inside its Draw, and the few sizes that follow
// from that look. Every call leaves the view's drawing state as it found it.
//
// Lifetime: one process-wide object (Default()). Thread: any window's
// thread; it holds no state of its own.

#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <Point.h>
#include <Rect.h>

class BView;

class ControlPainter
{
public:
	// Bits for the flags argument.
	enum {
		kFocused = 0x01,
		kDisabled = 0x02,
		kPressed = 0x04,
		kDefault = 0x08,
		// Menu items.
		kSelected = 0x10,
		kMarked = 0x20,
		kSubmenu = 0x40,
		kInBar = 0x80,
	};

	static const ControlPainter& Default();

	rgb_color PanelColor() const { return kPanel; }
	rgb_color FocusColor() const { return kFocus; }
	rgb_color FieldColor() const { return kField; }
	rgb_color BarColor() const { return kBar; }

	// Gives a control its parent's view and low colours (when the parent
	// has one), so it sits on its panel without a seam.
	void AdoptParentColors(BView* view) const;

	// Frames inset rect by what they drew, leaving the inside for the rest.
	void DrawButtonFrame(BView* view, BRect& rect, rgb_color base, uint32 flags) const;
	void DrawButtonBackground(BView* view, BRect rect, rgb_color base, uint32 flags) const;
	// Centred in rect, with the view's font and high colour.
	void DrawLabel(BView* view, BRect rect, const char* label, alignment align, uint32 flags) const;
	// The square box of a checkbox, with its mark when checked.
	void DrawCheckBox(BView* view, BRect box, rgb_color base, bool checked, uint32 flags) const;
	void DrawTextFieldFrame(BView* view, BRect& rect, rgb_color base, uint32 flags) const;
	// A box's border around bounds with the label (may be NULL or "") set
	// into its top edge, drawn with the view's font.
	void DrawBoxBorder(BView* view, BRect bounds, border_style style, const char* label) const;
	// Where a box's top edge lies for a label in the view's font.
	float BoxTopInset(BView* view, const char* label) const;
	// A status bar's bar: a sunken well filled to fraction (0..1).
	void DrawStatusBar(BView* view, BRect bar, rgb_color base, rgb_color barColor,
	                   float fraction) const;
	void DrawFocusMark(BView* view, BRect rect) const;
	void DrawFocusUnderline(BView* view, BPoint start, float width) const;

	// Whole controls, filling bounds on the view's own colour. kFocused
	// draws the focus mark; a button's label is centred.
	void DrawButton(BView* view, BRect bounds, const char* label, uint32 flags) const;
	void DrawCheckBoxControl(BView* view, BRect bounds, const char* label, bool checked,
	                         uint32 flags) const;
	// Where a checkbox's square lies in its bounds, and where its label
	// starts.
	BRect CheckBoxSquare(BView* view, BRect bounds) const;
	float CheckBoxLabelLeft(BView* view, BRect bounds) const;

	// Text fields. A text control's whole look: its label (already cut to
	// fit) left of field in the view's high colour, and the field's sunken
	// frame around field, TextFieldInset() thick, with its inside left for
	// the text view; kFocused draws the frame's inner line in the focus
	// colour.
	void DrawTextControl(BView* view, BRect bounds, BRect field, const char* label,
	                     alignment labelAlignment, uint32 flags) const;
	float TextFieldInset() const { return kTextFieldInset; }
	// What a label keeps clear of its field.
	float TextLabelGap() const { return kTextLabelGap; }
	// A text view's parts: the highlight behind selected text (a darker
	// shade of the view's colour) and the caret, a bar of the view's high
	// colour. Text in a disabled field takes DisabledTextColor().
	rgb_color TextSelectionColor(rgb_color base) const;
	void DrawTextSelection(BView* view, BRect rect) const;
	void DrawTextCaret(BView* view, BRect caret) const;
	rgb_color DisabledTextColor() const;

	// A scroll bar's parts. Arrows are squares at both ends; the track
	// lies between them and shares their outline; the thumb lies on the
	// track. increases tells the arrow's direction (down or right).
	void DrawScrollTrack(BView* view, BRect bounds, orientation posture, uint32 flags) const;
	void DrawScrollArrow(BView* view, BRect rect, orientation posture, bool increases,
	                     uint32 flags) const;
	void DrawScrollThumb(BView* view, BRect rect, orientation posture, uint32 flags) const;
	float ScrollThumbMinLength() const { return kMinThumbLength; }

	// The sunken border of a scroll view; kFocused draws it highlighted.
	float BorderThickness(border_style style) const;
	void DrawScrollViewBorder(BView* view, BRect bounds, border_style style, uint32 flags) const;

	// A list's rows and the cells of its column header. A header cell is a
	// raised panel with its label (already cut to fit) ColumnLabelInset()
	// pixels in and centred up and down, in the view's font; a sort key's
	// label is underlined, with a small triangle for its direction at the
	// right when the cell has room for it. kPressed draws it pushed in.
	enum ColumnSort { kNotSorted, kSortedAscending, kSortedDescending };
	rgb_color ListColor() const { return kField; }
	rgb_color ListSelectionColor() const;
	float ColumnLabelInset() const { return kColumnLabelInset; }
	void DrawColumnHeader(BView* view, BRect cell, const char* label, ColumnSort sort,
	                      uint32 flags) const;
	// Menus, in the view's font. A bar's items (kInBar) sit side by side on
	// the bar; a pop-up's lie one under the other inside its frame. An item
	// shows its label, and in a pop-up a check mark (kMarked), its shortcut
	// or a submenu's arrow (kSubmenu); kSelected highlights it.
	float MenuBarHeight(BView* view) const;
	float MenuFrameInset() const { return kMenuFrame; }
	// The whole size an item takes; shortcut may be NULL or "".
	BPoint MenuItemSize(BView* view, const char* label, const char* shortcut, uint32 flags) const;
	float MenuSeparatorHeight() const { return kMenuSeparatorHeight; }
	void DrawMenuBar(BView* view, BRect bounds) const;
	void DrawMenuFrame(BView* view, BRect bounds) const;
	void DrawMenuItem(BView* view, BRect frame, const char* label, const char* shortcut,
	                  uint32 flags) const;
	void DrawMenuSeparator(BView* view, BRect frame) const;

private:
	ControlPainter() = default;

	void _Bevel(BView* view, BRect rect, rgb_color topLeft, rgb_color bottomRight) const;
	// The view's own colour, opaque, or the panel's where it has none.
	static rgb_color _BaseOf(BView* view);
	// The baseline's left end of a label aligned in rect.
	BPoint _LabelOrigin(BView* view, BRect rect, const char* label, alignment align) const;
	void _DrawArrowMark(BView* view, BRect rect, orientation posture, bool increases,
	                    rgb_color color) const;
	void _DrawGrip(BView* view, BRect rect, orientation posture) const;
	void _DrawSortMark(BView* view, BRect cell, float labelEnd, ColumnSort sort) const;
	float _TextHeight(BView* view) const;
	void _DrawCheckMark(BView* view, BRect area, rgb_color color) const;
	void _DrawSubmenuArrow(BView* view, BRect area, rgb_color color) const;

	static constexpr rgb_color kPanel = {216, 216, 216, 255};
	static constexpr rgb_color kFocus = {0, 0, 229, 255};
	static constexpr rgb_color kField = {255, 255, 255, 255};
	static constexpr rgb_color kMark = {27, 82, 140, 255};
	static constexpr rgb_color kBar = {50, 150, 255, 255};
	static constexpr float kMinThumbLength = 15;
	static constexpr float kColumnLabelInset = 2;
	static constexpr float kMenuFrame = 2;
	static constexpr float kMenuSeparatorHeight = 7;
	static constexpr float kTextFieldInset = 2;
	static constexpr float kTextLabelGap = 4;
	// How far below a label's baseline its focus underline runs.
	static constexpr float kFocusUnderlineDrop = 2;
};

#endif  // _CONTROL_PAINTER_H
