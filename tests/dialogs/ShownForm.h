#ifndef _SHOWN_FORM_H
#define _SHOWN_FORM_H

// Test support for the program's secondary windows on the headless display.
// A form deletes itself when it closes, so a test reaches a shown form only
// through a messenger: it locks the window to read it, and waits for a reply
// to know that the window has handled everything sent before.
//
// Thread: the test's thread; the form runs in its own.

#include <Font.h>
#include <Handler.h>
#include <HeadlessDisplay.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <Window.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/InstalledHeadless.h"
#include "support/WaitFor.h"

namespace dialogs {

inline display::HeadlessDisplay& Display()
{
	return harness::Display();
}

class ShownForm
{
public:
	// Shows a window made with new and not shown yet, and waits for its
	// first frame.
	explicit ShownForm(BWindow* window) : fMessenger(NULL, window)
	{
		std::string title = window->Title();
		std::set<display::WindowId> known;
		for (const auto& info : Display().Windows())
			known.insert(info.id);
		window->Show();
		EXPECT_TRUE(WaitFor(
		    [&] {
			    for (const auto& info : Display().Windows()) {
				    if (info.title == title && known.count(info.id) == 0)
					    fId = info.id;
			    }
			    return fId != 0;
		    },
		    kThreadDeadline))
		    << "no display window titled " << title;
		EXPECT_TRUE(Display().WaitForFrames(fId, 1, kThreadDeadline)) << "no first frame";
	}

	// Quits the window when it is still open.
	~ShownForm()
	{
		if (!fMessenger.LockTarget())
			return;
		BLooper* looper = NULL;
		fMessenger.Target(&looper);
		// With the lock held, Quit waits for the window's thread and deletes
		// the window, so there is nothing to unlock.
		static_cast<BWindow*>(looper)->Quit();
	}

	ShownForm(const ShownForm&) = delete;
	ShownForm& operator=(const ShownForm&) = delete;

	display::WindowId Id() const { return fId; }
	bool IsOpen() const { return fMessenger.IsValid(); }
	const BMessenger& Messenger() const { return fMessenger; }

	// Runs work with the window locked; false when the window is gone.
	template <typename Work>
	bool Locked(Work work)
	{
		if (!fMessenger.LockTarget())
			return false;
		BLooper* looper = NULL;
		fMessenger.Target(&looper);
		work();
		looper->Unlock();
		return true;
	}

	// Waits until the window has handled everything sent to it so far;
	// false when it is gone.
	bool Sync()
	{
		BMessage reply;
		return fMessenger.SendMessage(kMsgSync, &reply) == B_OK;
	}

	// Waits until the redraws asked for so far are presented too: they are
	// asked for while a message is handled, behind the first sync.
	bool Settle() { return Sync() && Sync(); }

	void Click(BPoint where)
	{
		Display().InjectMouseDown(fId, where, B_PRIMARY_MOUSE_BUTTON, 1);
		Display().InjectMouseUp(fId, where);
		Sync();
	}

	void MoveMouse(BPoint where)
	{
		Display().InjectMouseMoved(fId, where);
		Sync();
	}

	void Type(const std::string& text)
	{
		Display().InjectText(fId, text);
		Sync();
	}

	void Key(const std::string& bytes, uint32 modifiers = 0)
	{
		Display().InjectKey(fId, bytes, modifiers);
		Sync();
	}

	void Activate(bool active = true)
	{
		Display().InjectActivated(fId, active);
		Sync();
	}

	// Waits until the window has quit and its display window is gone.
	bool WaitUntilClosed()
	{
		return WaitFor([&] { return !IsOpen() && !Display().Window(fId).has_value(); },
		               kThreadDeadline);
	}

	// A pixel of what the window shows, as 0xRRGGBB.
	uint32 Pixel(int32 x, int32 y) const { return Display().Pixel(fId, x, y) & 0x00ffffff; }

	// What Sync sends; a window passes it on like any message it does not
	// know.
	static constexpr uint32 kMsgSync = 'tSYN';

private:
	BMessenger fMessenger;
	display::WindowId fId = 0;
};

// Records the codes of the messages that reach it.
class MessageRecorder : public BHandler
{
public:
	MessageRecorder() : BHandler("recorder") {}
	void MessageReceived(BMessage* message) override { fCodes.push_back(message->what); }
	std::vector<uint32> fCodes;  // read with the window locked
};

// The codes of the messages of unknown kinds sent to the window itself that
// came out at the end of its handler chain: what a window passes on, with
// its own MessageReceived, to the handler after it.
inline std::vector<uint32> CodesPassedOn(ShownForm& form, const std::vector<uint32>& codes)
{
	MessageRecorder recorder;
	BMessenger window;
	BHandler* next = NULL;
	EXPECT_TRUE(form.Locked([&] {
		BLooper* looper = NULL;
		form.Messenger().Target(&looper);
		EXPECT_EQ(looper->AddHandler(&recorder), B_OK);
		next = looper->NextHandler();
		looper->SetNextHandler(&recorder);
		window = BMessenger(looper, looper);
	}));
	for (uint32 code : codes)
		EXPECT_EQ(window.SendMessage(code), B_OK);
	std::vector<uint32> passedOn;
	EXPECT_TRUE(form.Sync());
	EXPECT_TRUE(form.Locked([&] {
		std::remove_copy(recorder.fCodes.begin(), recorder.fCodes.end(),
		                 std::back_inserter(passedOn), ShownForm::kMsgSync);
		BLooper* looper = recorder.Looper();
		looper->SetNextHandler(next);
		looper->RemoveHandler(&recorder);
	}));
	return passedOn;
}

// The smallest rectangle holding every pixel of a window rectangle whose
// 0xRRGGBB colour ink accepts; invalid when there is none.
template <typename Ink>
BRect InkBounds(const ShownForm& form, BRect area, Ink ink)
{
	BRect bounds;
	for (int32 y = (int32)area.top; y <= (int32)area.bottom; y++) {
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++) {
			if (!ink(form.Pixel(x, y)))
				continue;
			if (!bounds.IsValid())
				bounds = BRect(x, y, x, y);
			bounds = bounds | BRect(x, y, x, y);
		}
	}
	return bounds;
}

// A font's family and style, "Liberation Sans Regular".
inline std::string FaceOf(const BFont& font)
{
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	return std::string(family) + " " + style;
}

inline int32 Red(uint32 rgb)
{
	return (rgb >> 16) & 0xff;
}

inline int32 Green(uint32 rgb)
{
	return (rgb >> 8) & 0xff;
}

inline int32 Blue(uint32 rgb)
{
	return rgb & 0xff;
}

// A display window at this frame that the desktop is told it cannot
// resize: its smallest and largest sizes are its size.
inline void ExpectFixedFrame(const display::HeadlessDisplay::WindowInfo& info, int32 x, int32 y,
                             int32 width, int32 height)
{
	EXPECT_EQ(info.frame.x, x);
	EXPECT_EQ(info.frame.y, y);
	EXPECT_EQ(info.frame.width, width);
	EXPECT_EQ(info.frame.height, height);
	EXPECT_FALSE(info.resizable);
	EXPECT_EQ(info.minWidth, width);
	EXPECT_EQ(info.maxWidth, width);
	EXPECT_EQ(info.minHeight, height);
	EXPECT_EQ(info.maxHeight, height);
}

// The display windows titled so, oldest first.
inline std::vector<display::HeadlessDisplay::WindowInfo> WindowsTitled(const std::string& title)
{
	std::vector<display::HeadlessDisplay::WindowInfo> windows = Display().Windows();
	windows.erase(std::remove_if(windows.begin(), windows.end(),
	                             [&](const auto& info) { return info.title != title; }),
	              windows.end());
	return windows;
}

}  // namespace dialogs

#endif  // _SHOWN_FORM_H
