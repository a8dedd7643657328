#ifndef _CONTROL_HARNESS_H
#define _CONTROL_HARNESS_H

// Test support for the controls: a panel-grey window of 320 x 200 pixels on
// the headless display, a log kept in the window's thread, a handler that
// logs the messages controls send, clicks and keys, and a PNG snapshot of
// the last frame written when a test fails (or always, with
// VANTAREL_SNAPSHOTS=always), into $VANTAREL_SNAPSHOT_DIR or the test's
// temporary directory.

#include <Handler.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/WindowHarness.h"

namespace harness {

using Log = std::vector<std::string>;

// Logs each message as "what be:value" ("what" alone without a value).
class Inbox : public BHandler
{
public:
	explicit Inbox(Log* log) : BHandler("inbox"), fLog(log) {}

	void MessageReceived(BMessage* message) override
	{
		uint32 what = message->what;
		std::string entry({(char)(what >> 24), (char)(what >> 16), (char)(what >> 8), (char)what});
		int32 value = 0;
		if (message->FindInt32("be:value", &value) == B_OK)
			entry.append(" ").append(std::to_string(value));
		fLog->push_back(entry);
	}

private:
	Log* fLog;
};

class ControlWindowTest : public ShownWindowTest
{
protected:
	static constexpr uint32 kPanel = 0xd8d8d8;
	static constexpr uint32 kWhite = 0xffffff;
	static constexpr uint32 kFocusBlue = 0x0000e5;

	BWindow* MakeWindow() override
	{
		return new BWindow(BRect(100, 100, 419, 299), fTitle.c_str(), B_TITLED_WINDOW_LOOK,
		                   B_NORMAL_WINDOW_FEEL, 0);
	}

	void TearDown() override
	{
		const char* always = getenv("VANTAREL_SNAPSHOTS");
		bool wanted = HasFailure() || (always != NULL && std::string(always) == "always");
		if (wanted && fId != 0)
			_SaveSnapshot();
		if (fInbox != NULL) {
			BAutolock hold(fWindow);
			fWindow->RemoveHandler(fInbox.get());
		}
		ShownWindowTest::TearDown();
	}

	// A handler in the window that logs what it receives into fLog; call
	// before Start.
	BHandler* MakeInbox()
	{
		fInbox = std::make_unique<Inbox>(&fLog);
		BAutolock hold(fWindow);
		EXPECT_EQ(fWindow->AddHandler(fInbox.get()), B_OK);
		return fInbox.get();
	}

	// The log as it stands once the window has handled everything sent so
	// far; the log is emptied.
	Log TakeLog()
	{
		Log copy;
		EXPECT_TRUE(fProbe->Run([&] { copy.swap(fLog); }));
		return copy;
	}

	void Activate()
	{
		Display().InjectActivated(fId, true);
		EXPECT_TRUE(fProbe->Sync());
	}

	void Click(BPoint where, uint32 modifiers = 0)
	{
		Display().InjectMouseDown(fId, where, B_PRIMARY_MOUSE_BUTTON, 1, modifiers);
		Display().InjectMouseUp(fId, where, 0, modifiers);
		EXPECT_TRUE(fProbe->Sync());
	}

	void Key(const std::string& bytes, uint32 modifiers = 0)
	{
		Display().InjectKey(fId, bytes, modifiers);
		EXPECT_TRUE(fProbe->Sync());
	}

	// Waits for the redraws asked for so far to be presented.
	void Settle()
	{
		EXPECT_TRUE(fProbe->Sync());
		EXPECT_TRUE(fProbe->Sync());
	}

	uint32 Pixel(int32 x, int32 y) const { return RgbAt(fId, x, y); }

	// The focus view's name, or "none".
	std::string FocusName()
	{
		std::string name = "none";
		EXPECT_TRUE(fProbe->Run([&] {
			if (BView* focus = fWindow->CurrentFocus())
				name = focus->Name();
		}));
		return name;
	}

	Log fLog;

private:
	void _SaveSnapshot()
	{
		const char* dir = getenv("VANTAREL_SNAPSHOT_DIR");
		std::string path = std::string(dir != NULL ? dir : ::testing::TempDir());
		if (!path.empty() && path.back() != '/')
			path += '/';
		path += fTitle + ".png";
		if (Display().SaveSnapshot(fId, path) == B_OK)
			std::cerr << "snapshot of the window: " << path << "\n";
		else
			std::cerr << "no snapshot could be written to " << path << "\n";
	}

	std::unique_ptr<Inbox> fInbox;
};

// Pixel as six hex digits, for readable failures.
inline std::string Hex(uint32 rgb)
{
	char text[8];
	snprintf(text, sizeof(text), "%06x", rgb);
	return text;
}

}  // namespace harness

#endif  // _CONTROL_HARNESS_H
