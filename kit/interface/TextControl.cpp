/*
 * Splits a labelled control between its own view, which paints the label and the field's frame,
 * and a child text view, which holds the text and the focus. The divider sets the child's frame
 * and text rectangle through _PlaceField; the enabled state sets its flags, colours and focus
 * through _ShowEnabled. Keys come from the child to KeyDown and go back through EditKey. The child
 * reports focus changes, edits and resizes through the _Field hooks.
 */
#include <TextControl.h>

#include <ControlPainter.h>
#include <Log.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <cmath>

#include "TextControlField.h"

using BPrivate::TextControlField;

namespace {

// Between the field's frame and its text, at each side.
constexpr float kTextMargin = 2;
// The field's own flags; B_NAVIGABLE comes from the control's.
constexpr uint32 kFieldFlags = B_WILL_DRAW | B_FRAME_EVENTS;

}  // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
                           BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags & ~B_NAVIGABLE),
      fField(NULL),
      fDivider(0),
      fLabelAlignment(B_ALIGN_LEFT),
      fNavigable((flags & B_NAVIGABLE) != 0),
      fSettingText(false)
{
	// Rounding up keeps a fractional width from shortening the label: 40.3 becomes 41, and Draw
	// takes the same gap off again to leave 41. Without a label the divider stays 0 and the field
	// fills the control.
	if (Label()[0] != '\0')
		fDivider = std::ceil(StringWidth(Label())) + ControlPainter::Default().TextLabelGap();
	fField = new TextControlField(BRect(0, 0, 0, 0), this);
	AddChild(fField);
	_PlaceField();
	SetText(text);
	_ShowEnabled();
}

BTextControl::~BTextControl() = default;

void BTextControl::AttachedToWindow()
{
	// The base class goes first, because a disabled field's background is taken from the view
	// colour as it stands after attaching.
	BControl::AttachedToWindow();
	_ShowEnabled();
}

BTextView* BTextControl::TextView() const
{
	return fField;
}

// The field's frame, around the text view.
BRect BTextControl::_FieldFrame() const
{
	BRect bounds = Bounds();
	return BRect(bounds.left + fDivider, bounds.top, bounds.right, bounds.bottom);
}

void BTextControl::_PlaceField()
{
	float inset = ControlPainter::Default().TextFieldInset();
	BRect inside = _FieldFrame().InsetByCopy(inset, inset);
	// A control smaller than its two insets would turn the rectangle inside out. With inset 2 and
	// a frame from 0 to 3, left is 2 and right is 1, so right becomes 2.
	inside.right = std::max(inside.right, inside.left);
	inside.bottom = std::max(inside.bottom, inside.top);
	fField->MoveTo(inside.LeftTop());
	fField->ResizeTo(inside.Width(), inside.Height());
	_SetFieldTextRect();
}

// The line is centred up and down in the field.
void BTextControl::_SetFieldTextRect()
{
	font_height height;
	fField->GetFontHeight(&height);
	float line = height.ascent + height.descent;
	BRect bounds = fField->Bounds();
	// With bounds 19 high (20 rows) and a 13 pixel line, 3.5 is floored to 3 and the text takes
	// rows 3 to 15. A line taller than the field starts at the top.
	float top = std::max(0.0f, std::floor((bounds.Height() + 1 - line) / 2));
	fField->SetTextRect(BRect(bounds.left + kTextMargin, bounds.top + top,
	                          std::max(bounds.left + kTextMargin, bounds.right - kTextMargin),
	                          bounds.top + top + line - 1));
}

// Disabled, the field leaves the keyboard navigation and greys its text.
void BTextControl::_ShowEnabled()
{
	const ControlPainter& painter = ControlPainter::Default();
	// fNavigable keeps what the caller asked for, so enabling the control again restores it.
	bool navigable = fNavigable && IsEnabled();
	fField->SetFlags(navigable ? kFieldFlags | B_NAVIGABLE : kFieldFlags);
	// A transparent view has no colour of its own to copy, so the panel colour stands in.
	rgb_color base = ViewColor() == B_TRANSPARENT_COLOR ? painter.PanelColor() : ViewColor();
	base.alpha = 255;
	fField->SetViewColor(IsEnabled() ? painter.FieldColor() : base);
	fField->SetHighColor(IsEnabled() ? make_color(0, 0, 0) : painter.DisabledTextColor());
	if (!IsEnabled() && fField->IsFocus())
		fField->MakeFocus(false);
	fField->Invalidate();
}

void BTextControl::Draw(BRect)
{
	const ControlPainter& painter = ControlPainter::Default();
	BFont font;
	GetFont(&font);
	fFittedLabel.SetText(Label());
	// SetDivider may leave less than the gap, and the room is then held at 0.
	const std::string& label =
	    fFittedLabel.Fit(font, std::max(0.0f, fDivider - painter.TextLabelGap()));
	uint32 flags = IsEnabled() ? 0u : (uint32)ControlPainter::kDisabled;
	if (fField->IsFocus() && Window() != NULL && Window()->IsActive())
		flags |= ControlPainter::kFocused;
	painter.DrawTextControl(this, Bounds(), _FieldFrame(), label.c_str(), fLabelAlignment, flags);
}

void BTextControl::MouseDown(BPoint)
{
	if (IsEnabled())
		fField->MakeFocus(true);
}

// Every key typed into the field arrives here (TextControlField::KeyDown).
void BTextControl::KeyDown(const char* bytes, int32 numBytes)
{
	// Enter ends here even when the control is disabled, so it never reaches the text as an edit.
	if (numBytes == 1 && bytes[0] == B_ENTER) {
		if (IsEnabled())
			InvokeForUser();
		return;
	}
	// The field's own KeyDown would call this method again without end; EditKey goes straight to
	// the text view's handling.
	fField->EditKey(bytes, numBytes);
}

void BTextControl::WindowActivated(bool active)
{
	BControl::WindowActivated(active);
	// The field's frame shows the focus only in the active window.
	if (fField->IsFocus())
		Invalidate();
}

void BTextControl::MakeFocus(bool focus)
{
	fField->MakeFocus(focus);
}

void BTextControl::SetFlags(uint32 flags)
{
	fNavigable = (flags & B_NAVIGABLE) != 0;
	BControl::SetFlags(flags & ~B_NAVIGABLE);
	_ShowEnabled();
}

void BTextControl::SetEnabled(bool enabled)
{
	BControl::SetEnabled(enabled);
	_ShowEnabled();
}

void BTextControl::SetFont(const BFont* font, uint32 mask)
{
	BControl::SetFont(font, mask);
	fField->SetFont(font, mask);
	// The line height may have changed, so the text is centred again. The divider stays, and a
	// label that outgrows it is shortened by Draw.
	_SetFieldTextRect();
	Invalidate();
}

void BTextControl::SetText(const char* text)
{
	// The field's SetText runs its edit hooks before it returns: replacing "ab" with "cd" reports
	// a deletion and an insertion, and the flag silences both.
	fSettingText = true;
	fField->SetText(text);
	fSettingText = false;
}

const char* BTextControl::Text() const
{
	return fField->Text();
}

int32 BTextControl::TextLength() const
{
	return fField->TextLength();
}

void BTextControl::SetDivider(float position)
{
	// Rounding comes before the comparison, so 40.4 on a divider of 40 changes nothing.
	float divider = std::clamp(std::round(position), 0.0f, Bounds().Width());
	if (divider == fDivider)
		return;
	fDivider = divider;
	_PlaceField();
	Invalidate();
}

void BTextControl::SetAlignment(alignment label, alignment text)
{
	// Set before the early return, which concerns the label alone.
	fField->SetAlignment(text);
	if (label == fLabelAlignment)
		return;
	fLabelAlignment = label;
	Invalidate();
}

void BTextControl::GetAlignment(alignment* label, alignment* text) const
{
	if (label != NULL)
		*label = fLabelAlignment;
	if (text != NULL)
		*text = fField->Alignment();
}

void BTextControl::SetModificationMessage(BMessage* message)
{
	// The previous message is deleted here, so a pointer got earlier from ModificationMessage()
	// ends with it.
	fModificationMessage.reset(message);
}

void BTextControl::_FieldFocusChanged()
{
	BeginFocusChange();
}

void BTextControl::_FieldModified()
{
	if (fModificationMessage == NULL || fSettingText)
		return;
	// Not through a subclass's Invoke: that one stands for Enter.
	status_t status = BControl::Invoke(fModificationMessage.get());
	if (status != B_OK)
		log_error("text control \"%s\" could not send its modification message: %s", Name(),
		          strerror_status(status));
}

void BTextControl::_FieldResized()
{
	_SetFieldTextRect();
	Invalidate();
}
