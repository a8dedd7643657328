#ifndef _CONTROL_PAINTER_H
#define _CONTROL_PAINTER_H

// The one place where the look of the standard controls lives: bevels,
// frames, check marks, focus marks, boxes and bars, drawn with a view's
// drawing calls from inside its Draw. Every call leaves the view's drawing
// state as it found it.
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
	};

	static const ControlPainter& Default();

	rgb_color PanelColor() const { return kPanel; }
	rgb_color FocusColor() const { return kFocus; }
	rgb_color FieldColor() const { return kField; }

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

private:
	ControlPainter() = default;

	void _Bevel(BView* view, BRect rect, rgb_color topLeft, rgb_color bottomRight) const;

	static constexpr rgb_color kPanel = {216, 216, 216, 255};
	static constexpr rgb_color kFocus = {0, 0, 229, 255};
	static constexpr rgb_color kField = {255, 255, 255, 255};
	static constexpr rgb_color kMark = {27, 82, 140, 255};
};

#endif  // _CONTROL_PAINTER_H
