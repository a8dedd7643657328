/*
 * Drives a display backend that keeps its windows in memory: calls and injected input go in, and
 * the window record, the kept picture and the events a sink received are read back. The fixture
 * opens one window whose events go to a RecordingSink, and the single-threaded tests read the sink
 * straight after injecting, since delivery is done by the time the inject call returns. Presented
 * frames are merged into a kept picture, moves first and damage second. Later tests present,
 * inject and destroy from several threads, and the last ones exchange the backend that the whole
 * process uses.
 */
#include <HeadlessDisplay.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include <AppDefs.h>

#include <InterfaceDefs.h>
#include "RecordingSink.h"
#include "support/Deadlines.h"

using display::Frame;
using display::HeadlessDisplay;
using display::Picture;
using display::PixelRect;
using display::WindowId;
using display::WindowSpec;

namespace {

// The frame is given as x, y, width and height, so the default window stands at 13, 40 and is 729
// by 607.
WindowSpec spec_of(const std::string& title, PixelRect frame = {13, 40, 729, 607})
{
	WindowSpec spec;
	spec.title = title;
	spec.frame = frame;
	return spec;
}

class HeadlessDisplayTest : public ::testing::Test
{
protected:
	void SetUp() override { fWindow = fDisplay.CreateWindow(spec_of("Vantarel 0.06"), &fSink); }

	HeadlessDisplay fDisplay;
	RecordingSink fSink;
	WindowId fWindow = 0;
};

}  // namespace

TEST_F(HeadlessDisplayTest, RecordsWindowsAsTheyAreChanged)
{
	auto info = fDisplay.Window(fWindow);
	ASSERT_TRUE(info.has_value());
	EXPECT_EQ(info->title, "Vantarel 0.06");
	EXPECT_EQ(info->frame.x, 13);
	EXPECT_EQ(info->frame.width, 729);
	EXPECT_FALSE(info->shown) << "windows are created hidden";

	fDisplay.ShowWindow(fWindow);
	fDisplay.SetTitle(fWindow, "Vantarel 0.06 - db.example");
	fDisplay.MoveTo(fWindow, 100, 120);
	fDisplay.ResizeTo(fWindow, 300, 200);
	// info still holds what the earlier call returned, so the record has to be fetched again to
	// show the changes.
	info = fDisplay.Window(fWindow);
	EXPECT_TRUE(info->shown);
	EXPECT_EQ(info->title, "Vantarel 0.06 - db.example");
	EXPECT_EQ(info->frame.x, 100);
	EXPECT_EQ(info->frame.y, 120);
	EXPECT_EQ(info->frame.width, 300);
	EXPECT_EQ(info->frame.height, 200);

	RecordingSink other;
	WindowId second = fDisplay.CreateWindow(spec_of("About"), &other);
	EXPECT_NE(second, fWindow);
	ASSERT_EQ(fDisplay.Windows().size(), 2u);
	EXPECT_EQ(fDisplay.Windows()[0].id, fWindow) << "oldest window first";
	EXPECT_EQ(fDisplay.FindWindow("About")->id, second);

	fDisplay.DestroyWindow(second);
	EXPECT_FALSE(fDisplay.FindWindow("About").has_value());
	EXPECT_EQ(fDisplay.Windows().size(), 1u);
}

TEST_F(HeadlessDisplayTest, MouseEventsCarryTheirFields)
{
	fDisplay.InjectMouseDown(fWindow, BPoint(12, 34), B_SECONDARY_MOUSE_BUTTON, 2, B_SHIFT_KEY);
	fDisplay.InjectMouseUp(fWindow, BPoint(12, 35));
	fDisplay.InjectMouseMoved(fWindow, BPoint(40, 50), B_PRIMARY_MOUSE_BUTTON);
	fDisplay.InjectWheel(fWindow, 0.0f, 3.0f);

	// The four injections arrive as exactly four messages in the order they were made, so the
	// index tells which call a message belongs to.
	std::vector<BMessage> received = fSink.Received();
	ASSERT_EQ(received.size(), 4u);
	const BMessage& down = received[0];
	EXPECT_EQ(down.what, static_cast<uint32>(B_MOUSE_DOWN));
	BPoint where;
	int32 buttons = 0, clicks = 0, modifiers = 0;
	int64 when = 0;
	ASSERT_EQ(down.FindPoint("where", &where), B_OK);
	ASSERT_EQ(down.FindInt32("buttons", &buttons), B_OK);
	ASSERT_EQ(down.FindInt32("clicks", &clicks), B_OK);
	ASSERT_EQ(down.FindInt32("modifiers", &modifiers), B_OK);
	ASSERT_EQ(down.FindInt64("when", &when), B_OK);
	EXPECT_EQ(where, BPoint(12, 34));
	// Plain numbers stand here in place of the constants passed in, so the values a message
	// carries are pinned down too: 2 for the secondary button and, below, 1 for shift.
	EXPECT_EQ(buttons, 2);
	EXPECT_EQ(clicks, 2);
	EXPECT_EQ(modifiers, 1);
	// No time was passed to the inject call; the display fills it in, so the test asks only that
	// it is positive.
	EXPECT_GT(when, 0);

	EXPECT_EQ(received[1].what, static_cast<uint32>(B_MOUSE_UP));
	EXPECT_FALSE(received[1].HasInt32("clicks")) << "only a mouse down counts clicks";
	EXPECT_EQ(received[2].what, static_cast<uint32>(B_MOUSE_MOVED));
	ASSERT_EQ(received[2].FindInt32("buttons", &buttons), B_OK);
	EXPECT_EQ(buttons, 1);
	float deltaY = 0;
	ASSERT_EQ(received[3].FindFloat("be:wheel_delta_y", &deltaY), B_OK);
	EXPECT_EQ(deltaY, 3.0f);
}

TEST_F(HeadlessDisplayTest, KeysCarryBytesAndModifiers)
{
	struct Case
	{
		std::string bytes;
		uint32 modifiers;
	};
	const Case cases[] = {
	    {"a", 0},
	    {"\xC3\xA9", 0},                 // é: two bytes, one character
	    {"\xE2\x82\xAC", B_OPTION_KEY},  // €
	    {std::string(1, B_ENTER), 0},
	    {"c", B_COMMAND_KEY | B_CONTROL_KEY},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.bytes);
		// Without this the counts and indexes below would include the events of the cases before.
		fSink.Clear();
		fDisplay.InjectKey(fWindow, test.bytes, test.modifiers);
		ASSERT_EQ(fSink.Count(), 2u);
		BMessage down = fSink.Received()[0];
		EXPECT_EQ(down.what, static_cast<uint32>(B_KEY_DOWN));
		EXPECT_EQ(fSink.Received()[1].what, static_cast<uint32>(B_KEY_UP));
		std::string bytes;
		int32 modifiers = -1;
		ASSERT_EQ(down.FindString("bytes", &bytes), B_OK);
		ASSERT_EQ(down.FindInt32("modifiers", &modifiers), B_OK);
		EXPECT_EQ(bytes, test.bytes);
		EXPECT_EQ(static_cast<uint32>(modifiers), test.modifiers);
		// The "byte" field holds one entry per byte of the character. The three bytes E2 82 AC sit
		// at indexes 0 to 2, and the check after the loop makes sure there is no entry 3.
		for (size_t i = 0; i < test.bytes.size(); i++) {
			int8 byte = 0;
			ASSERT_EQ(down.FindInt8("byte", static_cast<int32>(i), &byte), B_OK);
			EXPECT_EQ(static_cast<char>(byte), test.bytes[i]);
		}
		EXPECT_FALSE(down.HasInt8("byte", static_cast<int32>(test.bytes.size())));
	}
}

TEST_F(HeadlessDisplayTest, TypedTextArrivesOneCharacterAtATime)
{
	// The literal is split because a hex escape takes in every hex digit after it: joined up, the
	// "1" would become part of \xA9.
	fDisplay.InjectText(fWindow,
	                    "a\xC3\xA9"
	                    "1");
	// Asking for the key downs alone leaves out the key ups, so four bytes of text give three
	// messages.
	std::vector<BMessage> downs = fSink.Received(B_KEY_DOWN);
	ASSERT_EQ(downs.size(), 3u);
	const char* expected[] = {"a", "\xC3\xA9", "1"};
	for (size_t i = 0; i < downs.size(); i++) {
		std::string bytes;
		ASSERT_EQ(downs[i].FindString("bytes", &bytes), B_OK);
		EXPECT_EQ(bytes, expected[i]);
	}
}

TEST_F(HeadlessDisplayTest, WindowEventsReachTheSinkAndTheRecord)
{
	struct Case
	{
		const char* name;
		std::function<void()> inject;
		uint32 what;
	};
	// Each injection is wrapped in a function so that it runs inside the loop, after the sink has
	// been cleared, and not while the table is built.
	const Case cases[] = {
	    {"close box", [this] { fDisplay.InjectCloseRequest(fWindow); }, B_QUIT_REQUESTED},
	    {"moved", [this] { fDisplay.InjectMoved(fWindow, 5, 6); }, B_WINDOW_MOVED},
	    {"resized", [this] { fDisplay.InjectResized(fWindow, 640, 480); }, B_WINDOW_RESIZED},
	    {"minimised", [this] { fDisplay.InjectMinimized(fWindow, true); }, B_MINIMIZE},
	    {"zoomed", [this] { fDisplay.InjectZoomed(fWindow); }, B_ZOOM},
	    {"activated", [this] { fDisplay.InjectActivated(fWindow, true); }, B_WINDOW_ACTIVATED},
	    {"exposed", [this] { fDisplay.InjectExposed(fWindow); }, display::kMsgExposed},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		fSink.Clear();
		test.inject();
		std::vector<BMessage> received = fSink.Received();
		ASSERT_EQ(received.size(), 1u);
		EXPECT_EQ(received[0].what, test.what);
	}

	// The cases ran one after another on the same window, so the record holds their sum. The zoom
	// and the activation came after the move, the resize and the minimising, and must not have
	// undone them.
	auto info = fDisplay.Window(fWindow);
	EXPECT_EQ(info->frame.x, 5);
	EXPECT_EQ(info->frame.y, 6);
	EXPECT_EQ(info->frame.width, 640);
	EXPECT_EQ(info->frame.height, 480);
	EXPECT_TRUE(info->minimized);
	EXPECT_TRUE(info->active);

	fSink.Clear();
	fDisplay.InjectResized(fWindow, 320, 200);
	int32 width = 0, height = 0;
	BMessage resized = fSink.Received()[0];
	ASSERT_EQ(resized.FindInt32("width", &width), B_OK);
	ASSERT_EQ(resized.FindInt32("height", &height), B_OK);
	EXPECT_EQ(width, 320);
	EXPECT_EQ(height, 200);
}

TEST_F(HeadlessDisplayTest, DestroyedWindowGetsNoMoreEvents)
{
	// From here on the id names no window. Input and frames for it must be dropped quietly, and
	// its frame count must read as 0.
	fDisplay.DestroyWindow(fWindow);
	fDisplay.InjectMouseDown(fWindow, BPoint(1, 1), B_PRIMARY_MOUSE_BUTTON);
	fDisplay.InjectCloseRequest(fWindow);
	// The frame only lends the picture's pixels. The temporary Picture lives until the end of this
	// statement, which is long enough because Present copies what it keeps.
	fDisplay.Present(fWindow, Picture(2, 2, 0xFF000000).AsFrame());
	EXPECT_EQ(fSink.Count(), 0u);
	EXPECT_EQ(fDisplay.FrameCount(fWindow), 0);
}

TEST_F(HeadlessDisplayTest, PresentedFramesAreReadBack)
{
	EXPECT_EQ(fDisplay.Pixel(fWindow, 0, 0), 0u) << "no frame yet";
	EXPECT_FALSE(fDisplay.LastFrame(fWindow).has_value());
	Picture picture(4, 3, 0xFF98B4D8);
	// Pixels are stored row by row, so x 3, y 2 in a picture 4 wide is index 2 * 4 + 3 = 11, the
	// last of the 12.
	picture.pixels[2 * 4 + 3] = 0xFF000000;
	fDisplay.Present(fWindow, picture.AsFrame());
	EXPECT_EQ(fDisplay.FrameCount(fWindow), 1);
	EXPECT_EQ(fDisplay.Pixel(fWindow, 0, 0), 0xFF98B4D8u);
	EXPECT_EQ(fDisplay.Pixel(fWindow, 3, 2), 0xFF000000u);
	EXPECT_EQ(fDisplay.Pixel(fWindow, 4, 0), 0u) << "outside the frame";
	EXPECT_EQ(fDisplay.Pixel(fWindow, 0, -1), 0u);
	// A frame presented without damage rectangles stands for the whole picture, and is recorded
	// with an empty list.
	EXPECT_TRUE(fDisplay.LastDamage(fWindow).empty());
	EXPECT_EQ(fDisplay.DamageRectCount(fWindow), 1) << "a whole frame counts once";
	EXPECT_EQ(fDisplay.PresentedPixels(fWindow), 12);
	EXPECT_EQ(fDisplay.LastFrame(fWindow)->width, 4);
}

// A frame lends the window's whole buffer; only its damage may be read, so
// what lies outside it here (black) must never be shown.
TEST_F(HeadlessDisplayTest, OnlyTheDamageIsPresented)
{
	fDisplay.Present(fWindow, Picture(6, 4, 0xFF98B4D8).AsFrame());
	Picture next(6, 4, 0xFF000000);
	next.pixels[0] = 0xFFFF0000;
	// Indexes 16 and 17 are x 4 and 5 in row 2, just the two pixels the second damage rectangle
	// covers.
	next.pixels[2 * 6 + 4] = next.pixels[2 * 6 + 5] = 0xFF00FF00;
	fDisplay.Present(fWindow, next.AsFrame({{0, 0, 1, 1}, {4, 2, 2, 1}}));
	EXPECT_EQ(fDisplay.FrameCount(fWindow), 2);
	ASSERT_EQ(fDisplay.LastDamage(fWindow).size(), 2u);
	EXPECT_EQ(fDisplay.LastDamage(fWindow)[1].x, 4);
	// One for the whole first frame and two for the rectangles of this one.
	EXPECT_EQ(fDisplay.DamageRectCount(fWindow), 3);
	EXPECT_EQ(fDisplay.PresentedPixels(fWindow), 24 + 3) << "the whole first frame, then 3 pixels";
	EXPECT_EQ(fDisplay.Pixel(fWindow, 0, 0), 0xFFFF0000u);
	EXPECT_EQ(fDisplay.Pixel(fWindow, 5, 2), 0xFF00FF00u);
	EXPECT_EQ(fDisplay.Pixel(fWindow, 1, 0), 0xFF98B4D8u) << "outside the damage";
	EXPECT_EQ(fDisplay.Pixel(fWindow, 3, 2), 0xFF98B4D8u) << "outside the damage";

	// Damage beyond the frame is cut to it.
	fDisplay.Present(fWindow, next.AsFrame({{-5, -5, 6, 6}, {5, 3, 100, 100}, {2, 2, 0, 3}}));
	// The first rectangle spans -5 to 0 both ways and leaves only pixel 0, 0; the second leaves
	// only the corner 5, 3; the third has no width and adds nothing. That makes 27 + 1 + 1 = 29.
	EXPECT_EQ(fDisplay.PresentedPixels(fWindow), 27 + 1 + 1);
	EXPECT_EQ(fDisplay.Pixel(fWindow, 5, 3), 0xFF000000u);
}

// A frame's moves shift the kept picture's pixels before its damage is
// copied, up or down and overlapping, and cut to the picture; they are not
// counted as presented copies.
TEST_F(HeadlessDisplayTest, MovesShiftTheKeptPictureBeforeTheDamage)
{
	// Rows of one colour each: row y is 0xFF0000yy.
	Picture rows(3, 5, 0);
	for (int32 y = 0; y < 5; y++)
		std::fill_n(rows.pixels.begin() + y * 3, 3, 0xFF000000u + (uint32)y);
	fDisplay.Present(fWindow, rows.AsFrame());
	int64 presented = fDisplay.PresentedPixels(fWindow);

	// Scrolling up by two: rows 2..4 go to 0..2, rows 3 and 4 are drawn anew
	// (green in the window's buffer), nothing else is copied.
	Picture next(3, 5, 0xFF00FF00);
	Frame up = next.AsFrame({{0, 3, 3, 2}});
	// The move names its source rectangle and then the shift: three rows from row 2, moved by -2.
	// The kept rows then read 2, 3, 4, followed by two green ones from the damage.
	up.moves.push_back(display::PixelMove{{0, 2, 3, 3}, 0, -2});
	fDisplay.Present(fWindow, up);
	for (int32 y = 0; y < 3; y++)
		EXPECT_EQ(fDisplay.Pixel(fWindow, 1, y), 0xFF000000u + (uint32)(y + 2)) << "row " << y;
	EXPECT_EQ(fDisplay.Pixel(fWindow, 1, 3), 0xFF00FF00u);
	// Two damaged rows of three pixels make 6; the nine pixels that were moved are left out of the
	// count.
	EXPECT_EQ(fDisplay.PresentedPixels(fWindow), presented + 6) << "only the damage is copied";
	ASSERT_EQ(fDisplay.LastMoves(fWindow).size(), 1u);

	// Down by one, with a source reaching past the bottom: cut to the picture.
	Frame down = next.AsFrame({{0, 0, 3, 1}});
	// The source is cut to rows 0 to 4, and row 4 has nowhere to go, so rows 0 to 3 land on 1 to
	// 4. Source and target overlap: copied from the top down, row 0 would be smeared over
	// everything below it. The rows end as green, 2, 3, 4, green.
	down.moves.push_back(display::PixelMove{{0, 0, 3, 9}, 0, 1});
	fDisplay.Present(fWindow, down);
	EXPECT_EQ(fDisplay.Pixel(fWindow, 1, 0), 0xFF00FF00u);
	for (int32 y = 1; y < 4; y++)
		EXPECT_EQ(fDisplay.Pixel(fWindow, 1, y), 0xFF000000u + (uint32)(y + 1)) << "row " << y;
	EXPECT_EQ(fDisplay.Pixel(fWindow, 1, 4), 0xFF00FF00u);

	// A whole frame carries no moves that count.
	Frame whole = rows.AsFrame();
	// Were this move carried out after the copy, row 4 would show the colour of row 2 instead of
	// its own.
	whole.moves.push_back(display::PixelMove{{0, 0, 3, 5}, 0, 2});
	fDisplay.Present(fWindow, whole);
	EXPECT_EQ(fDisplay.Pixel(fWindow, 1, 0), 0xFF000000u);
	EXPECT_EQ(fDisplay.Pixel(fWindow, 1, 4), 0xFF000004u);
}

TEST_F(HeadlessDisplayTest, UnreadableFramesAreDropped)
{
	fDisplay.Present(fWindow, Picture(2, 2, 0xFF98B4D8).AsFrame());
	// Each frame below starts out valid and has one field spoilt: no pixels, a stride of 1 for a
	// width of 2, no width, and a height far beyond the two rows there are.
	Picture picture(2, 2, 0xFF000000);
	Frame noPixels = picture.AsFrame();
	noPixels.pixels = nullptr;
	Frame shortStride = picture.AsFrame();
	shortStride.stride = 1;
	Frame empty = picture.AsFrame();
	empty.width = 0;
	Frame huge = picture.AsFrame();
	huge.height = 100000;
	for (const Frame& frame : {noPixels, shortStride, empty, huge})
		fDisplay.Present(fWindow, frame);
	// A dropped frame must neither count nor touch the picture that was kept before it.
	EXPECT_EQ(fDisplay.FrameCount(fWindow), 1);
	EXPECT_EQ(fDisplay.Pixel(fWindow, 1, 1), 0xFF98B4D8u);
}

// A frame of a new size keeps what both sizes share until its damage says
// otherwise; the rest starts in the window's background.
TEST_F(HeadlessDisplayTest, AFrameOfANewSizeKeepsTheSharedPart)
{
	fDisplay.Present(fWindow, Picture(3, 3, 0xFF98B4D8).AsFrame());
	Picture larger(5, 4, 0xFF000000);
	// Only the new bottom right corner is damaged, so the black in the rest of the larger picture
	// must not show up.
	Frame frame = larger.AsFrame({{4, 3, 1, 1}});
	frame.background = 0xFF336699;
	fDisplay.Present(fWindow, frame);
	std::optional<Picture> shown = fDisplay.LastFrame(fWindow);
	ASSERT_TRUE(shown.has_value());
	EXPECT_EQ(shown->width, 5);
	EXPECT_EQ(shown->height, 4);
	// Pixel 2, 2 is the last one both sizes share; 3, 0 lies right of the old picture and 0, 3
	// below it, so those two take the background.
	EXPECT_EQ(shown->At(2, 2), 0xFF98B4D8u);
	EXPECT_EQ(shown->At(3, 0), 0xFF336699u);
	EXPECT_EQ(shown->At(0, 3), 0xFF336699u);
	EXPECT_EQ(shown->At(4, 3), 0xFF000000u) << "the damage";
}

TEST_F(HeadlessDisplayTest, WaitingForAFrameFromAnotherThread)
{
	// With nothing to wait for, the call has to give up after its timeout and say so rather than
	// block.
	EXPECT_FALSE(fDisplay.WaitForFrames(fWindow, 1, 1000)) << "nothing was presented";
	std::thread painter([this] {
		for (int i = 0; i < 3; i++)
			fDisplay.Present(fWindow, Picture(8, 8, 0xFF112233).AsFrame());
	});
	// The number is the window's total and not the frames still to come: the painter may have
	// presented all three before the wait begins, and it must succeed then too.
	EXPECT_TRUE(fDisplay.WaitForFrames(fWindow, 3, kThreadDeadline));
	painter.join();
	EXPECT_EQ(fDisplay.Pixel(fWindow, 7, 7), 0xFF112233u);
}

TEST_F(HeadlessDisplayTest, WaitingForAWindowByTitle)
{
	EXPECT_FALSE(fDisplay.WaitForWindow("Preferences", 1000).has_value());
	RecordingSink sink;
	std::thread opener([this, &sink] { fDisplay.CreateWindow(spec_of("Preferences"), &sink); });
	// The window may be opened before or after the wait starts, and both have to be noticed.
	auto found = fDisplay.WaitForWindow("Preferences", kThreadDeadline);
	// The join comes before the ASSERT, which returns from the test when it fails: destroying a
	// thread that was never joined ends the whole process.
	opener.join();
	ASSERT_TRUE(found.has_value());
	EXPECT_EQ(found->title, "Preferences");
}

TEST_F(HeadlessDisplayTest, ClipboardKeepsText)
{
	EXPECT_EQ(fDisplay.ClipboardText(), "");
	fDisplay.SetClipboardText(
	    "10.0.0.1\tGr\xC3\xBC\xC3\x9F"
	    "e");
	EXPECT_EQ(fDisplay.ClipboardText(),
	          "10.0.0.1\tGr\xC3\xBC\xC3\x9F"
	          "e");
}

TEST_F(HeadlessDisplayTest, SnapshotNeedsAFrame)
{
	// mkstemp writes the name it chose over the X's, so the path has to be a writable array and
	// not a pointer to a literal.
	char path[] = "/tmp/headless-snapshot-XXXXXX";
	int fd = mkstemp(path);
	ASSERT_GE(fd, 0);
	// Only the name is needed, since SaveSnapshot is given the path and not the descriptor.
	close(fd);
	EXPECT_EQ(fDisplay.SaveSnapshot(fWindow, path), B_NO_INIT);
	fDisplay.Present(fWindow, Picture(3, 2, 0xFF98B4D8).AsFrame());
	EXPECT_EQ(fDisplay.SaveSnapshot(fWindow, path), B_OK);
	FILE* file = fopen(path, "rb");
	ASSERT_NE(file, nullptr);
	unsigned char signature[8] = {};
	EXPECT_EQ(fread(signature, 1, 8, file), 8u);
	fclose(file);
	unlink(path);
	// A PNG file carries the letters "PNG" in bytes 1 to 3 of its eight-byte signature.
	EXPECT_EQ(signature[1], 'P');
	EXPECT_EQ(signature[2], 'N');
	EXPECT_EQ(signature[3], 'G');
}

// Windows are used from many threads at once: presents, input and window
// changes for several windows must neither race nor lose events.
TEST(HeadlessDisplayThreads, ConcurrentWindowsKeepTheirEvents)
{
	constexpr int kWindows = 4;
	constexpr int kEvents = 200;
	HeadlessDisplay display;
	RecordingSink sinks[kWindows];
	WindowId ids[kWindows];
	for (int i = 0; i < kWindows; i++)
		ids[i] = display.CreateWindow(spec_of(std::to_string(i)), &sinks[i]);

	std::vector<std::thread> threads;
	for (int i = 0; i < kWindows; i++) {
		// i is captured by value because the loop goes on changing it while the threads run. Every
		// window gets two threads, eight in all, so its own events overlap as well as those of
		// different windows.
		threads.emplace_back([&, i] {
			for (int n = 0; n < kEvents; n++) {
				display.Present(ids[i], Picture(4, 4, 0xFF000000 | n).AsFrame());
				display.InjectMouseMoved(ids[i], BPoint(n, n));
				display.SetTitle(ids[i], std::to_string(i * kEvents + n));
			}
		});
		threads.emplace_back([&, i] {
			for (int n = 0; n < kEvents; n++) {
				// The other thread of the same window is presenting and renaming meanwhile; the
				// reads after this are there for the overlap, and their results are not used.
				display.InjectKey(ids[i], "x");
				(void)display.Windows();
				(void)display.Pixel(ids[i], 1, 1);
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();

	for (int i = 0; i < kWindows; i++) {
		EXPECT_EQ(sinks[i].Received(B_MOUSE_MOVED).size(), static_cast<size_t>(kEvents));
		EXPECT_EQ(sinks[i].Received(B_KEY_DOWN).size(), static_cast<size_t>(kEvents));
		EXPECT_EQ(display.FrameCount(ids[i]), kEvents);
		// Only one thread presents to each window, so its last frame is the one with n = 199,
		// which reads 0xFF0000C7.
		EXPECT_EQ(display.Pixel(ids[i], 0, 0), 0xFF000000u | (kEvents - 1));
	}
}

// DestroyWindow waits for a delivery in progress, so a sink that goes away
// right after it never sees another event.
TEST(HeadlessDisplayThreads, DestroyWhileInjecting)
{
	HeadlessDisplay display;
	for (int round = 0; round < 20; round++) {
		auto sink = std::make_unique<RecordingSink>();
		WindowId id = display.CreateWindow(spec_of("short-lived"), sink.get());
		std::atomic<bool> stop(false);
		std::atomic<int> attempts(0);
		std::thread injector([&] {
			while (!stop) {
				display.InjectMouseMoved(id, BPoint(1, 2));
				attempts++;
			}
		});
		// Waiting for the first events makes sure the injector is really at work when the window
		// is destroyed.
		ASSERT_TRUE(sink->WaitFor(B_MOUSE_MOVED, 5));
		display.DestroyWindow(id);
		size_t afterDestroy = sink->Count();
		// With 120 attempts made by now, the loop waits for 170, so the injector is known to have
		// gone on using the dead id after the count was taken.
		int attemptsAtDestroy = attempts;
		while (attempts < attemptsAtDestroy + 50)
			std::this_thread::yield();
		EXPECT_EQ(sink->Count(), afterDestroy);
		// The sink is freed while the injector still runs, and stop is set only afterwards: a
		// display that kept using the sink's pointer would touch freed memory here.
		sink.reset();
		stop = true;
		injector.join();
	}
}

TEST(DisplayCurrent, InstalledBackendIsCurrent)
{
	auto installed = std::make_unique<HeadlessDisplay>();
	// Install takes over ownership, so a bare pointer is kept to recognise the backend by.
	HeadlessDisplay* raw = installed.get();
	display::Install(std::move(installed));
	EXPECT_EQ(&display::Current(), raw);
	// Installing nothing hands the former backend back, and previous then frees it at the end of
	// the test.
	std::unique_ptr<display::Backend> previous = display::Install(nullptr);
	EXPECT_EQ(previous.get(), raw);
}

TEST(DisplayCurrent, EnvironmentChoosesHeadless)
{
	// Any backend already in place is taken out first, so that the next call to Current has to
	// choose one from the environment.
	display::Install(nullptr);
	setenv("VANTAREL_DISPLAY", "headless", 1);
	EXPECT_EQ(display::Current().Name(), "headless");
	// The variable and the backend chosen through it both belong to the whole process, so both are
	// cleared for whatever runs next.
	unsetenv("VANTAREL_DISPLAY");
	display::Install(nullptr);
}
