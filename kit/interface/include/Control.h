#ifndef _CONTROL_H
#define _CONTROL_H

// The base of the controls: a view with a label, an int32 value and an
// enabled state, that invokes its message (BInvoker) when the user acts on
// it. A control adopts its parent's colours when attached and targets its
// window unless given another target.
//
// Keyboard: a focused, enabled control toggles its value and invokes on
// Space or Enter; Tab moves the focus on (BView). Disabled controls leave
// the keyboard navigation until they are enabled again.
//
// Focus mark: the focused control draws one while its window is active.
// IsFocusChanging() is true from a focus change until the redraw it asked
// for has run, so a Draw can tell a focus change from any other redraw.
//
// Thread and lifetime: as for BView; the label is copied.

#include <string>

#include <Invoker.h>
#include <View.h>

class BControl : public BView, public BInvoker
{
public:
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
	         uint32 resizingMode, uint32 flags);
	~BControl() override;

	void AttachedToWindow() override;
	void WindowActivated(bool active) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;
	void MessageReceived(BMessage* message) override;
	// Keeps B_NAVIGABLE aside while the control is disabled.
	void SetFlags(uint32 flags) override;

	// NULL gives no label. Plain text.
	virtual void SetLabel(const char* label);
	const char* Label() const { return fLabel.c_str(); }

	virtual void SetValue(int32 value);
	int32 Value() const { return fValue; }

	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const { return fEnabled; }

	// Sends a copy of message (or the control's own) with "when", "source"
	// and "be:value" added. B_BAD_VALUE when there is nothing to send.
	[[nodiscard]] status_t Invoke(BMessage* message = NULL) override;

protected:
	bool IsFocusChanging() const { return fFocusChanging; }
	// What a focus change starts: IsFocusChanging() turns true and the
	// control redraws. MakeFocus calls it; a control whose focus a child
	// view holds calls it when that child's focus changes.
	void BeginFocusChange();
	bool IsTracking() const { return fTracking; }
	void SetTracking(bool tracking) { fTracking = tracking; }
	// Sets the value without a redraw.
	void SetValueNoUpdate(int32 value) { fValue = value; }
	// The painter's flags for the control's state: disabled, and focused
	// while the window is active.
	uint32 LookFlags() const;
	// Invokes in answer to the user; a failure to deliver a message the
	// control does carry is logged.
	void InvokeForUser();

private:
	std::string fLabel;
	int32 fValue;
	bool fEnabled;
	bool fFocusChanging;
	bool fTracking;
	// Whether B_NAVIGABLE comes back when the control is enabled.
	bool fNavigable;
};

#endif  // _CONTROL_H
