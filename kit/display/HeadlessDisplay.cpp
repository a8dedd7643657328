/*
 * Keeps each window as a record in a map and plays both sides of a desktop: backend calls change
 * the records, and the Inject calls build messages and hand them to the window's sink. fLock
 * guards the records, the clipboard and the screen frame, and fChanged is notified after record
 * changes so that the waiting calls check their condition again. Deliveries run one at a time
 * under fDeliveryLock, with fLock released while the sink runs. Code that needs both locks takes
 * fDeliveryLock first and fLock second; the opposite order could deadlock.
 */
#include "HeadlessDisplay.h"

#include <cctype>
#include <chrono>

#include <AppDefs.h>
#include <Log.h>
#include <Message.h>

#include "EventMessages.h"
#include "PngWriter.h"

namespace display {

namespace {

// Gives the lower-case byte of a one-byte key, so "A" (0x41) gives 0x61; an empty or multi-byte
// string gives 0. The cast matters because std::tolower is undefined for negative char values.
int32 raw_char_of(const std::string& bytes)
{
	if (bytes.size() != 1)
		return 0;
	return std::tolower(static_cast<unsigned char>(bytes[0]));
}

// A negative timeout counts as zero, so the wait checks its condition and returns without
// sleeping.
std::chrono::microseconds as_duration(bigtime_t timeout)
{
	return std::chrono::microseconds(timeout < 0 ? 0 : timeout);
}

}  // namespace

HeadlessDisplay::HeadlessDisplay() : fNextId(1), fScreen{0, 0, 1024, 768} {}

HeadlessDisplay::~HeadlessDisplay() = default;

std::string HeadlessDisplay::Name() const
{
	return "headless";
}

WindowId HeadlessDisplay::CreateWindow(const WindowSpec& spec, EventSink* sink)
{
	std::lock_guard<std::mutex> lock(fLock);
	// Ids count up from 1, which leaves 0 free to mean "no window". Since the map is sorted by id,
	// walking it also gives the windows in creation order.
	WindowId id = fNextId++;
	Record& record = fWindows[id];
	record.info.id = id;
	record.info.title = spec.title;
	record.info.frame = spec.frame;
	record.info.kind = spec.kind;
	// An owner that has no record is stored as 0, so the link starts out either empty or naming a
	// known window.
	record.info.transientFor = _Find(spec.transientFor) != nullptr ? spec.transientFor : 0;
	record.info.bordered = spec.bordered;
	record.info.acceptsFirstClick = spec.acceptsFirstClick;
	record.info.resizable = spec.resizable;
	// Must come after the frame is stored, because the limits are taken from it.
	if (!spec.resizable)
		_FixSize(record.info);
	record.sink = sink;
	fChanged.notify_all();
	return id;
}

// Taking the delivery lock first makes this wait for a sink running on another thread. A sink that
// destroys a window from inside its own event already holds that lock and passes straight through.
void HeadlessDisplay::DestroyWindow(WindowId id)
{
	std::lock_guard<std::recursive_mutex> delivery(fDeliveryLock);
	std::lock_guard<std::mutex> lock(fLock);
	fWindows.erase(id);
	fChanged.notify_all();
}

void HeadlessDisplay::ShowWindow(WindowId id)
{
	_Update(id, [](Record& record) { record.info.shown = true; });
}

void HeadlessDisplay::HideWindow(WindowId id)
{
	_Update(id, [](Record& record) { record.info.shown = false; });
}

void HeadlessDisplay::SetTitle(WindowId id, const std::string& title)
{
	_Update(id, [&title](Record& record) { record.info.title = title; });
}

void HeadlessDisplay::MoveTo(WindowId id, int32 x, int32 y)
{
	_Update(id, [x, y](Record& record) {
		record.info.frame.x = x;
		record.info.frame.y = y;
	});
}

// A desktop that always agrees: the record takes the size at once, and
// nothing is reported back, as the window knows its own request.
void HeadlessDisplay::ResizeTo(WindowId id, int32 width, int32 height)
{
	_Update(id, [width, height](Record& record) {
		// Counted even when the size stays the same; InjectResized sends this total with its
		// message.
		record.resizeRequests++;
		record.info.frame.width = width;
		record.info.frame.height = height;
		// A fixed window can still be resized by its own program, and its limits then follow:
		// going from 300x200 to 400x250 makes both limits 400x250.
		if (!record.info.resizable)
			_FixSize(record.info);
	});
}

void HeadlessDisplay::SetSizeLimits(WindowId id, int32 minWidth, int32 minHeight, int32 maxWidth,
                                    int32 maxHeight)
{
	_Update(id, [=](Record& record) {
		// The limits of a fixed window stay equal to its size, whatever is asked for here.
		if (!record.info.resizable)
			return;
		record.info.minWidth = minWidth;
		record.info.minHeight = minHeight;
		record.info.maxWidth = maxWidth;
		record.info.maxHeight = maxHeight;
	});
}

void HeadlessDisplay::Minimize(WindowId id, bool minimize)
{
	_Update(id, [minimize](Record& record) { record.info.minimized = minimize; });
}

void HeadlessDisplay::Zoom(WindowId)
{
	// Windows zoom themselves to their screen's frame; a test plays the
	// desktop's own zooming with InjectZoomed.
}

void HeadlessDisplay::Activate(WindowId id)
{
	// One pass under one lock, so no reader sees two windows active halfway through. An unknown id
	// leaves no window active, and no event is sent.
	std::lock_guard<std::mutex> lock(fLock);
	for (auto& [windowId, record] : fWindows)
		record.info.active = windowId == id;
	fChanged.notify_all();
}

void HeadlessDisplay::Present(WindowId id, const Frame& frame)
{
	// The pixels are copied into the record's picture before this returns, all under fLock, so
	// readers never see half a frame.
	_Update(id, [&frame](Record& record) {
		std::vector<PixelRect> copied;
		// A dropped frame leaves the counters and the last damage as they were. Waiters are still
		// woken by _Update, but find nothing new.
		if (!record.picture.Apply(frame, &copied))
			return;
		record.frameCount++;
		record.damageRects += frame.damage.empty() ? 1 : static_cast<int32>(frame.damage.size());
		record.lastDamage = frame.damage;
		record.lastMoves = frame.moves;
		// Uses the clipped rectangles, while the count above uses the list as given. In a 100x100
		// frame, damage at 90, 90 of size 20x20 adds one rectangle but only 100 pixels.
		record.presentedPixels += area_of(copied);
	});
}

PixelRect HeadlessDisplay::ScreenFrame(WindowId)
{
	std::lock_guard<std::mutex> lock(fLock);
	return fScreen;
}

void HeadlessDisplay::SetScreenFrame(const PixelRect& screen)
{
	// The ids are collected first because _Deliver takes fLock itself, and that mutex is not
	// recursive. A window destroyed in the meantime is skipped, as _Deliver no longer finds its
	// record.
	std::vector<WindowId> ids;
	{
		std::lock_guard<std::mutex> lock(fLock);
		fScreen = screen;
		for (const auto& [id, record] : fWindows)
			ids.push_back(id);
	}
	for (WindowId id : ids)
		_Deliver(id, make_screen_message(screen));
}

void HeadlessDisplay::SetClipboardText(const std::string& text)
{
	std::lock_guard<std::mutex> lock(fLock);
	fClipboard = text;
}

std::string HeadlessDisplay::ClipboardText()
{
	std::lock_guard<std::mutex> lock(fLock);
	return fClipboard;
}

std::vector<HeadlessDisplay::WindowInfo> HeadlessDisplay::Windows() const
{
	std::lock_guard<std::mutex> lock(fLock);
	std::vector<WindowInfo> windows;
	for (const auto& [id, record] : fWindows)
		windows.push_back(record.info);
	return windows;
}

std::optional<HeadlessDisplay::WindowInfo> HeadlessDisplay::Window(WindowId id) const
{
	std::lock_guard<std::mutex> lock(fLock);
	const Record* record = _Find(id);
	if (record == nullptr)
		return std::nullopt;
	return record->info;
}

std::optional<HeadlessDisplay::WindowInfo> HeadlessDisplay::FindWindow(
    const std::string& title) const
{
	std::lock_guard<std::mutex> lock(fLock);
	return _InfoTitled(title);
}

std::optional<HeadlessDisplay::WindowInfo> HeadlessDisplay::WaitForWindow(const std::string& title,
                                                                          bigtime_t timeout)
{
	std::unique_lock<std::mutex> lock(fLock);
	std::optional<WindowInfo> found;
	// The condition runs with fLock held and stores its result, so the copy returned is from the
	// same moment the window was found. After a timeout it is still empty.
	fChanged.wait_for(lock, as_duration(timeout), [&] {
		found = _InfoTitled(title);
		return found.has_value();
	});
	return found;
}

std::vector<HeadlessDisplay::WindowInfo> HeadlessDisplay::Popups(WindowId owner) const
{
	std::lock_guard<std::mutex> lock(fLock);
	return _PopupsOf(owner);
}

bool HeadlessDisplay::WaitForPopups(WindowId owner, size_t count, bigtime_t timeout)
{
	std::unique_lock<std::mutex> lock(fLock);
	// The match is exact: three pop-ups do not satisfy a wait for two. With a count of 0 it
	// returns at once when none is shown.
	return fChanged.wait_for(lock, as_duration(timeout),
	                         [&] { return _PopupsOf(owner).size() == count; });
}

void HeadlessDisplay::InjectMouseDown(WindowId id, BPoint where, uint32 buttons, int32 clicks,
                                      uint32 modifiers)
{
	_Deliver(id, make_mouse_message(B_MOUSE_DOWN, where, buttons, modifiers, clicks));
}

void HeadlessDisplay::InjectMouseUp(WindowId id, BPoint where, uint32 buttons, uint32 modifiers)
{
	_Deliver(id, make_mouse_message(B_MOUSE_UP, where, buttons, modifiers));
}

void HeadlessDisplay::InjectMouseMoved(WindowId id, BPoint where, uint32 buttons, uint32 modifiers)
{
	_Deliver(id, make_mouse_message(B_MOUSE_MOVED, where, buttons, modifiers));
}

void HeadlessDisplay::InjectWheel(WindowId id, float deltaX, float deltaY)
{
	_Deliver(id, make_wheel_message(deltaX, deltaY));
}

// These are two separate deliveries, so another thread's event may come in between. If the sink
// destroys the window on the key down, the key up is dropped.
void HeadlessDisplay::InjectKey(WindowId id, const std::string& bytes, uint32 modifiers, int32 key)
{
	InjectKeyDown(id, bytes, modifiers, key);
	InjectKeyUp(id, bytes, modifiers, key);
}

void HeadlessDisplay::InjectKeyDown(WindowId id, const std::string& bytes, uint32 modifiers,
                                    int32 key, bool repeat)
{
	_DeliverKey(id, B_KEY_DOWN, bytes, modifiers, key, repeat);
}

void HeadlessDisplay::InjectKeyUp(WindowId id, const std::string& bytes, uint32 modifiers,
                                  int32 key)
{
	_DeliverKey(id, B_KEY_UP, bytes, modifiers, key, false);
}

void HeadlessDisplay::InjectText(WindowId id, const std::string& text)
{
	// Characters go out without modifiers and with key code 0, so "A" arrives as the byte 0x41
	// with raw character 0x61 and no shift.
	for (const std::string& character : split_utf8(text))
		InjectKey(id, character);
}

void HeadlessDisplay::InjectCloseRequest(WindowId id)
{
	_Deliver(id, make_plain_message(B_QUIT_REQUESTED));
}

void HeadlessDisplay::InjectMoved(WindowId id, int32 x, int32 y)
{
	// The record changes before the event goes out, so a sink that asks for its window's position
	// already gets the new one.
	MoveTo(id, x, y);
	_Deliver(id, make_moved_message(x, y));
}

void HeadlessDisplay::InjectResized(WindowId id, int32 width, int32 height)
{
	int32 requests = 0;
	// Size and request count are handled in one locked step, so they belong together: after two
	// ResizeTo calls the message carries 2. The limits are left alone, even for a fixed window.
	_Update(id, [&](Record& record) {
		record.info.frame.width = width;
		record.info.frame.height = height;
		requests = record.resizeRequests;
	});
	_Deliver(id, make_resized_message(width, height, requests));
}

void HeadlessDisplay::InjectMinimized(WindowId id, bool minimized)
{
	Minimize(id, minimized);
	_Deliver(id, make_minimize_message(minimized));
}

void HeadlessDisplay::InjectZoomed(WindowId id)
{
	_Deliver(id, make_plain_message(B_ZOOM));
}

void HeadlessDisplay::InjectActivated(WindowId id, bool active)
{
	// Touches this window's record only. Unlike Activate, it does not clear the flag on the
	// others, so a test that moves the focus must deactivate the old window itself.
	_Update(id, [active](Record& record) { record.info.active = active; });
	_Deliver(id, make_activated_message(active));
}

void HeadlessDisplay::InjectExposed(WindowId id)
{
	_Deliver(id, make_plain_message(kMsgExposed));
}

void HeadlessDisplay::InjectMessage(WindowId id, std::unique_ptr<BMessage> message)
{
	_Deliver(id, std::move(message));
}

int32 HeadlessDisplay::FrameCount(WindowId id) const
{
	std::lock_guard<std::mutex> lock(fLock);
	const Record* record = _Find(id);
	return record != nullptr ? record->frameCount : 0;
}

bool HeadlessDisplay::WaitForFrames(WindowId id, int32 count, bigtime_t timeout)
{
	std::unique_lock<std::mutex> lock(fLock);
	// A window that is unknown counts as not ready rather than as a failure, so the wait runs on
	// until the timeout.
	return fChanged.wait_for(lock, as_duration(timeout), [&] {
		const Record* record = _Find(id);
		return record != nullptr && record->frameCount >= count;
	});
}

std::optional<Picture> HeadlessDisplay::LastFrame(WindowId id) const
{
	std::lock_guard<std::mutex> lock(fLock);
	const Record* record = _Find(id);
	if (record == nullptr || record->frameCount == 0)
		return std::nullopt;
	return record->picture;
}

uint32 HeadlessDisplay::Pixel(WindowId id, int32 x, int32 y) const
{
	std::lock_guard<std::mutex> lock(fLock);
	const Record* record = _Find(id);
	return record != nullptr ? record->picture.At(x, y) : 0;
}

std::vector<PixelRect> HeadlessDisplay::LastDamage(WindowId id) const
{
	std::lock_guard<std::mutex> lock(fLock);
	const Record* record = _Find(id);
	return record != nullptr ? record->lastDamage : std::vector<PixelRect>();
}

std::vector<PixelMove> HeadlessDisplay::LastMoves(WindowId id) const
{
	std::lock_guard<std::mutex> lock(fLock);
	const Record* record = _Find(id);
	return record != nullptr ? record->lastMoves : std::vector<PixelMove>();
}

int32 HeadlessDisplay::DamageRectCount(WindowId id) const
{
	std::lock_guard<std::mutex> lock(fLock);
	const Record* record = _Find(id);
	return record != nullptr ? record->damageRects : 0;
}

int64 HeadlessDisplay::PresentedPixels(WindowId id) const
{
	std::lock_guard<std::mutex> lock(fLock);
	const Record* record = _Find(id);
	return record != nullptr ? record->presentedPixels : 0;
}

status_t HeadlessDisplay::SaveSnapshot(WindowId id, const std::string& path) const
{
	// Works on a copy, so fLock is free during the slow compression and file writing.
	std::optional<Picture> picture = LastFrame(id);
	if (!picture.has_value())
		return B_NO_INIT;
	return write_png(path, *picture);
}

// The caller holds fLock and must not keep the pointer after releasing it, since DestroyWindow may
// erase the record.
HeadlessDisplay::Record* HeadlessDisplay::_Find(WindowId id)
{
	auto found = fWindows.find(id);
	return found != fWindows.end() ? &found->second : nullptr;
}

const HeadlessDisplay::Record* HeadlessDisplay::_Find(WindowId id) const
{
	auto found = fWindows.find(id);
	return found != fWindows.end() ? &found->second : nullptr;
}

// The first window with this title; fLock is held.
std::optional<HeadlessDisplay::WindowInfo> HeadlessDisplay::_InfoTitled(
    const std::string& title) const
{
	for (const auto& [id, record] : fWindows) {
		if (record.info.title == title)
			return record.info;
	}
	return std::nullopt;
}

// fLock is held.
std::vector<HeadlessDisplay::WindowInfo> HeadlessDisplay::_PopupsOf(WindowId owner) const
{
	std::vector<WindowInfo> popups;
	for (const auto& [id, record] : fWindows) {
		const WindowInfo& info = record.info;
		if (info.kind == WindowKind::kPopupMenu && info.transientFor == owner && info.shown)
			popups.push_back(info);
	}
	return popups;
}

void HeadlessDisplay::_FixSize(WindowInfo& info)
{
	info.minWidth = info.maxWidth = info.frame.width;
	info.minHeight = info.maxHeight = info.frame.height;
}

// Runs the change with fLock held, so the change must not call a method that locks it again. An
// unknown id is ignored and wakes nobody.
template <typename Change>
void HeadlessDisplay::_Update(WindowId id, Change change)
{
	std::lock_guard<std::mutex> lock(fLock);
	Record* record = _Find(id);
	if (record == nullptr)
		return;
	change(*record);
	fChanged.notify_all();
}

void HeadlessDisplay::_Deliver(WindowId id, std::unique_ptr<BMessage> message)
{
	if (message == nullptr) {
		log_error("headless display: out of memory, an event for window %u is lost", id);
		return;
	}
	// Held from the lookup until the sink returns, so the window cannot be destroyed between
	// finding its sink and calling it.
	std::lock_guard<std::recursive_mutex> delivery(fDeliveryLock);
	EventSink* sink = nullptr;
	{
		// This inner lock ends before the sink is called, which lets the sink call back into
		// methods such as ResizeTo or Present without deadlock.
		std::lock_guard<std::mutex> lock(fLock);
		Record* record = _Find(id);
		if (record != nullptr)
			sink = record->sink;
	}
	// Ownership passes to the sink here. Without a window or a sink, the message is freed when
	// this function returns.
	if (sink != nullptr)
		sink->DisplayEvent(message.release());
}

void HeadlessDisplay::_DeliverKey(WindowId id, uint32 what, const std::string& bytes,
                                  uint32 modifiers, int32 key, bool repeat)
{
	KeyEvent event;
	event.bytes = bytes;
	event.modifiers = modifiers;
	event.key = key;
	event.rawChar = raw_char_of(bytes);
	event.repeat = repeat;
	_Deliver(id, make_key_message(what, event));
}

}  // namespace display
