/*
 * Keeps the state that controls share and turns user actions into messages. A key press changes
 * the value, then InvokeForUser calls Invoke, which sends a stamped copy through BInvoker. A focus
 * change raises a flag, asks for a redraw and posts a message to the control itself;
 * MessageReceived lowers the flag when that message arrives.
 */
#include <Control.h>

#include <ControlPainter.h>
#include <Log.h>
#include <Message.h>
#include <OS.h>
#include <Window.h>

namespace {

// Posted by a control to itself behind the redraw that a focus change asks
// for: when it arrives that redraw has run.
constexpr uint32 kMsgFocusChangeDrawn = '_cFD';

}  // namespace

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
                   uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags),
      BInvoker(message, NULL, NULL),
      fLabel(label != NULL ? label : ""),
      fValue(B_CONTROL_OFF),
      fEnabled(true),
      fFocusChanging(false),
      fTracking(false),
      fNavigable((flags & B_NAVIGABLE) != 0)
{
	SetViewColor(ControlPainter::Default().PanelColor());
}

BControl::~BControl() = default;

void BControl::AttachedToWindow()
{
	ControlPainter::Default().AdoptParentColors(this);
	BLooper* looper = NULL;
	// A target chosen before attachment is kept, even one that names only a looper and no handler.
	if (Target(&looper) == NULL && looper == NULL)
		(void)SetTarget(Window());
}

void BControl::WindowActivated(bool)
{
	// The focus mark shows only in the active window.
	if (IsFocus())
		Invalidate();
}

void BControl::KeyDown(const char* bytes, int32 numBytes)
{
	bool activates = numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER);
	// A disabled control hands Space and Enter to BView like any other key.
	if (!activates || !fEnabled) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	SetValue(fValue == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
	InvokeForUser();
}

void BControl::MakeFocus(bool focus)
{
	if (focus == IsFocus())
		return;
	BView::MakeFocus(focus);
	BeginFocusChange();
}

void BControl::BeginFocusChange()
{
	if (Window() == NULL)
		return;
	fFocusChanging = true;
	Invalidate();
	// Posted after Invalidate so that the redraw is already pending when the message queues. If
	// the post fails nothing would ever lower the flag, so it is lowered here.
	if (Window()->PostMessage(kMsgFocusChangeDrawn, this) != B_OK)
		fFocusChanging = false;
}

void BControl::MessageReceived(BMessage* message)
{
	if (message->what == kMsgFocusChangeDrawn)
		fFocusChanging = false;
	else
		BView::MessageReceived(message);
}

void BControl::SetFlags(uint32 flags)
{
	fNavigable = (flags & B_NAVIGABLE) != 0;
	BView::SetFlags(fEnabled ? flags : flags & ~B_NAVIGABLE);
}

void BControl::SetLabel(const char* label)
{
	std::string text = label != NULL ? label : "";
	if (text == fLabel)
		return;
	fLabel = text;
	Invalidate();
}

void BControl::SetValue(int32 value)
{
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
}

void BControl::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	uint32 flags = Flags() & ~B_NAVIGABLE;
	// Calls the BView version directly: this class's SetFlags would record the stripped flags in
	// fNavigable, and enabling the control later would not bring B_NAVIGABLE back.
	BView::SetFlags(enabled && fNavigable ? flags | B_NAVIGABLE : flags);
	if (!enabled && IsFocus())
		MakeFocus(false);
	Invalidate();
}

status_t BControl::Invoke(BMessage* message)
{
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	// The fields go into a copy, so repeated invocations do not pile them up in the control's own
	// message.
	BMessage copy(*message);
	if (copy.AddInt64("when", system_time()) != B_OK || copy.AddPointer("source", this) != B_OK ||
	    copy.AddInt32("be:value", fValue) != B_OK)
		return B_NO_MEMORY;
	return BInvoker::Invoke(&copy);
}

uint32 BControl::LookFlags() const
{
	uint32 flags = fEnabled ? 0 : ControlPainter::kDisabled;
	if (IsFocus() && Window() != NULL && Window()->IsActive())
		flags |= ControlPainter::kFocused;
	return flags;
}

void BControl::InvokeForUser()
{
	status_t status = Invoke();
	// Without a message there is nothing to deliver; subclasses that
	// override Invoke hear of the press all the same.
	if (status != B_OK && Message() != NULL)
		log_error("control \"%s\" could not deliver its message: %s", Name(),
		          strerror_status(status));
}
