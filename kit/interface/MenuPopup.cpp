/*
 * Shows a menu in a display window of its own and keeps its picture current. Changes gather in
 * fInvalid and post a request to the owner window unless one is already marked as posted; Render()
 * then draws the gathered parts and presents them. Display events go through the same queue,
 * tagged with the serial. An fId of 0 marks a refused window, for which drawing, moving and
 * destroying are skipped.
 */
#include "MenuPopup.h"

#include <AppDefs.h>
#include <Log.h>
#include <Menu.h>
#include <Message.h>
#include <Window.h>

#include <atomic>
#include <cmath>

#include "drawing/WindowRenderer.h"

namespace BPrivate {

namespace {

constexpr const char* kSerialField = "be:popup";

int32 next_serial()
{
	static std::atomic<int32> serial(0);
	return ++serial;
}

// BRect edges are inclusive, so 10 to 109 is 100 pixels: IntegerWidth() gives 99 and the 1 makes
// up the rest.
display::PixelRect pixels_of(BRect frame)
{
	return display::PixelRect{(int32)std::floor(frame.left), (int32)std::floor(frame.top),
	                          frame.IntegerWidth() + 1, frame.IntegerHeight() + 1};
}

}  // namespace

MenuPopup::MenuPopup(BWindow* owner, display::WindowId ownerId, BMenu* menu, BRect frame)
    : fOwner(owner),
      fMenu(menu),
      fSerial(next_serial()),
      fBackend(&display::Current()),
      fId(0),
      fFrame(frame),
      fRenderer(std::make_unique<WindowRenderer>()),
      fRenderPosted(false)
{
	display::WindowSpec spec;
	spec.frame = pixels_of(frame);
	spec.title = menu->Name();
	spec.kind = display::WindowKind::kPopupMenu;
	spec.transientFor = ownerId;
	spec.bordered = false;
	spec.resizable = false;
	spec.minimizable = false;
	spec.zoomable = false;
	spec.closable = false;
	spec.acceptsFirstClick = true;
	fId = fBackend->CreateWindow(spec, this);
	if (fId == 0)
		return;
	// Needs fId set, since Invalidate() does nothing without it. The request this posts outlives
	// the direct Render() below, and finds an empty list unless something changed in between.
	_Place(frame);
	// The picture is there before the window is, so it never shows empty.
	Render();
	fBackend->ShowWindow(fId);
}

MenuPopup::~MenuPopup()
{
	if (fId != 0)
		fBackend->DestroyWindow(fId);
}

void MenuPopup::SetFrame(BRect frame)
{
	if (frame == fFrame || fId == 0)
		return;
	fFrame = frame;
	display::PixelRect pixels = pixels_of(frame);
	fBackend->MoveTo(fId, pixels.x, pixels.y);
	fBackend->ResizeTo(fId, pixels.width, pixels.height);
	_Place(frame);
}

// The menu fills the pop-up, and the renderer draws it whole next.
void MenuPopup::_Place(BRect frame)
{
	// The menu takes its new size first, because InvalidateAll() reads its bounds.
	fMenu->MoveTo(0, 0);
	fMenu->ResizeTo(frame.Width(), frame.Height());
	display::PixelRect pixels = pixels_of(frame);
	fRenderer->Resize(pixels.width, pixels.height);
	InvalidateAll();
}

void MenuPopup::Invalidate(BRect rect)
{
	if (fId == 0)
		return;
	// Include() runs first, so damage is recorded even while a request is pending.
	if (!fInvalid.Include(rect & fMenu->Bounds()) || fRenderPosted)
		return;
	BMessage request(kMsgRenderPopup);
	if (request.AddInt32(kSerialField, fSerial) != B_OK ||
	    fOwner->PostMessage(&request, fOwner) != B_OK) {
		// fRenderPosted stays false, so the next change that adds damage asks again.
		log_error("menu \"%s\" could not ask for a redraw", fMenu->Name());
		return;
	}
	fRenderPosted = true;
}

void MenuPopup::InvalidateAll()
{
	Invalidate(fMenu->Bounds());
}

void MenuPopup::Render()
{
	// Cleared before drawing, so a change made while the menu draws posts a new request.
	fRenderPosted = false;
	if (fInvalid.IsEmpty() || fId == 0)
		return;
	fBackend->Present(fId, fRenderer->Render(fMenu, fInvalid.Take()));
}

void MenuPopup::DisplayEvent(BMessage* event)
{
	// Takes ownership of event, which is then freed on every path.
	std::unique_ptr<BMessage> owned(event);
	if (event == NULL)
		return;
	status_t status = event->AddInt32(kSerialField, fSerial);
	if (status == B_OK)
		status = fOwner->PostMessage(event, fOwner);
	if (status != B_OK)
		log_error("a menu lost a display event: %s", strerror_status(status));
}

bool MenuPopup::SerialOf(const BMessage* message, int32* serial)
{
	return message->FindInt32(kSerialField, serial) == B_OK;
}

}  // namespace BPrivate
