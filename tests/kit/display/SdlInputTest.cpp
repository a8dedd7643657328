// The SDL side of typing, played without a display: the events SDL 2.26
// makes of a burst of keys on X11, fed to the backend's input as its display
// thread feeds them, and the messages it makes handed to a text view on the
// headless display. In a burst SDL drops a Control release it takes for an
// auto-repeat: its modifier state, which it copies into every key event,
// keeps Control, while the X server's state of each later key (the system
// event SDL hands over before the key's own events) holds none.

#include <SdlInput.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TextViewHarness.h"

#include <SDL_syswm.h>

namespace {

// Hands the input's messages to a window of the headless display.
class WindowSink final : public display::EventSink
{
public:
	explicit WindowSink(display::WindowId id) : fId(id) {}

	void DisplayEvent(BMessage* event) override
	{
		harness::Display().InjectMessage(fId, std::unique_ptr<BMessage>(event));
	}

private:
	display::WindowId fId;
};

// One key as SDL reports it: its SDL modifiers, the X server's state for
// it, and the text X typed for it ("" for none).
struct Stroke
{
	SDL_Keycode key;
	SDL_Scancode scancode;
	std::string text;
	Uint16 sdlMod;
	unsigned int xState;
};

// A real Ctrl+A, whose Control release SDL then drops.
const std::vector<Stroke> kCtrlA = {
    {SDLK_LCTRL, SDL_SCANCODE_LCTRL, "", KMOD_LCTRL, 0},
    {SDLK_a, SDL_SCANCODE_A, "", KMOD_LCTRL, ControlMask},
};

// A lower-case letter typed with no Control, as SDL reports it after the
// drop.
Stroke StaleLetter(char letter)
{
	return {static_cast<SDL_Keycode>(letter),
	        static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letter - 'a')), std::string(1, letter),
	        KMOD_LCTRL, 0};
}

class SdlInputTest : public harness::TextViewWindowTest
{
protected:
	void SetUp() override
	{
		TextViewWindowTest::SetUp();
		ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
		fInput = std::make_unique<display::SdlInput>();
	}

	void TearDown() override
	{
		fInput.reset();
		SDL_Quit();
		TextViewWindowTest::TearDown();
	}

	// Each key's events, then what the display thread makes of them, and
	// a wait until the window has taken the messages.
	void Play(const std::vector<Stroke>& strokes, bool xStateKnown)
	{
		WindowSink sink(fId);
		for (const Stroke& stroke : strokes) {
			_Queue(stroke, SDL_KEYDOWN, xStateKnown);
			_Drain(sink);
			_Queue(stroke, SDL_KEYUP, xStateKnown);
			_Drain(sink);
		}
		ASSERT_TRUE(fProbe->Sync());
	}

private:
	void _Queue(const Stroke& stroke, Uint32 type, bool xStateKnown)
	{
		if (xStateKnown) {
			SDL_SysWMmsg message = {};
			message.subsystem = SDL_SYSWM_X11;
			message.msg.x11.event.type = type == SDL_KEYDOWN ? KeyPress : KeyRelease;
			message.msg.x11.event.xkey.state = stroke.xState;
			fInput->SystemEvent(message);
		}
		SDL_Event event = {};
		event.type = type;
		event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
		event.key.keysym = {stroke.scancode, stroke.key, stroke.sdlMod, 0};
		ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
		if (type != SDL_KEYDOWN || stroke.text.empty())
			return;
		SDL_Event text = {};
		text.type = SDL_TEXTINPUT;
		SDL_strlcpy(text.text.text, stroke.text.c_str(), sizeof(text.text.text));
		ASSERT_EQ(SDL_PushEvent(&text), 1) << SDL_GetError();
	}

	void _Drain(display::EventSink& sink)
	{
		SDL_Event event;
		while (SDL_PollEvent(&event) == 1) {
			if (event.type == SDL_KEYDOWN)
				fInput->KeyDown(sink, event.key);
			else if (event.type == SDL_KEYUP)
				fInput->KeyUp(sink, event.key);
			else if (event.type == SDL_TEXTINPUT)
				fInput->TextInput(sink, event.text);
		}
	}

	std::unique_ptr<display::SdlInput> fInput;
};

std::vector<Stroke> Strokes(std::vector<Stroke> first, const std::vector<Stroke>& then)
{
	first.insert(first.end(), then.begin(), then.end());
	return first;
}

// After a real Ctrl+A the letters are typed over the selection, each with
// the Control SDL kept: as shortcuts they would paste, select all, cut,
// copy and undo. Where the X server's state of each key is known (X11),
// Backspace after them erases one letter, not the word.
TEST_F(SdlInputTest, KeysAfterADroppedControlReleaseAreTypedAsTyped)
{
	const Stroke staleBackspace = {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, "", KMOD_LCTRL, 0};
	const std::vector<Stroke> letters = {StaleLetter('v'), StaleLetter('a'), StaleLetter('x'),
	                                     StaleLetter('c'), StaleLetter('z')};
	struct Case
	{
		const char* name;
		bool xStateKnown;
		std::vector<Stroke> strokes;
		std::string text;
	};
	const Case cases[] = {
	    {"X11", true, Strokes(Strokes(kCtrlA, letters), {staleBackspace}), "vaxc"},
	    {"no X state (Wayland, an input method)", false, Strokes(kCtrlA, letters), "vaxcz"},
	};
	ASSERT_NO_FATAL_FAILURE(StartFocused());
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		SetText("typed before", 3, 3);
		ASSERT_NO_FATAL_FAILURE(Play(test.strokes, test.xStateKnown));
		EXPECT_EQ(Text(), test.text);
	}
}

// A shortcut the X server saw Control held for stays a shortcut.
TEST_F(SdlInputTest, ControlTheXServerHeldMakesAShortcut)
{
	ASSERT_NO_FATAL_FAILURE(StartFocused());
	const Stroke ctrlBackspace = {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, "", KMOD_LCTRL,
	                              ControlMask};
	SetText("two words", 9, 9);
	ASSERT_NO_FATAL_FAILURE(Play({kCtrlA[0], ctrlBackspace}, true));
	EXPECT_EQ(Text(), "two ");
	ASSERT_NO_FATAL_FAILURE(Play(kCtrlA, true));
	EXPECT_EQ(GetSelection(), harness::Selection(0, 4)) << "Ctrl+A selected all";
}

// Keeps the modifiers of each mouse message.
class ModifierSink final : public display::EventSink
{
public:
	void DisplayEvent(BMessage* event) override
	{
		std::unique_ptr<BMessage> message(event);
		int32 value = -1;
		if (message->FindInt32("modifiers", &value) == B_OK)
			modifiers.push_back(value);
	}

	std::vector<int32> modifiers;
};

// SDL's mouse events carry no modifiers, and its own state keeps the
// Control whose release it dropped; the X server's state for the pointer
// event says whether Control is really down. Without it SDL's state stands.
TEST(SdlPointerModifiersTest, AClickCarriesOnlyTheModifiersTheXServerHolds)
{
	struct Case
	{
		const char* name;
		std::optional<unsigned int> xState;
		bool control;
	};
	const Case cases[] = {
	    {"X holds no Control", 0u, false},
	    {"X holds Control", ControlMask, true},
	    {"no X state", std::nullopt, true},
	};
	ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		SDL_SetModState(KMOD_LCTRL);
		display::SdlInput input;
		ModifierSink sink;
		const int xTypes[] = {ButtonPress, MotionNotify, ButtonRelease};
		for (int xType : xTypes) {
			if (test.xState.has_value()) {
				SDL_SysWMmsg message = {};
				message.subsystem = SDL_SYSWM_X11;
				message.msg.x11.event.type = xType;
				if (xType == MotionNotify)
					message.msg.x11.event.xmotion.state = *test.xState;
				else
					message.msg.x11.event.xbutton.state = *test.xState;
				input.SystemEvent(message);
			}
			if (xType == MotionNotify) {
				SDL_MouseMotionEvent motion = {};
				motion.type = SDL_MOUSEMOTION;
				motion.state = SDL_BUTTON_LMASK;
				input.MouseMoved(sink, motion);
			} else {
				SDL_MouseButtonEvent button = {};
				button.type = xType == ButtonPress ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
				button.button = SDL_BUTTON_LEFT;
				button.clicks = 1;
				input.MouseButton(sink, button);
			}
		}
		ASSERT_EQ(sink.modifiers.size(), 3u);
		for (int32 modifiers : sink.modifiers)
			EXPECT_EQ((modifiers & B_CONTROL_KEY) != 0, test.control) << modifiers;
	}
	SDL_SetModState(KMOD_NONE);
	SDL_Quit();
}

}  // namespace
