/*
 * Builds the messages that report input and window changes. Each one starts in timed_message with
 * its "when" field, gets its other fields and, if it has any, passes through keep_if, so a caller
 * receives either a complete message or null. split_utf8 stands apart from them and cuts a text
 * into its characters.
 */
#include "EventMessages.h"

#include <AppDefs.h>
#include <OS.h>

namespace display {

namespace {

// The time is that of building the message, read from system_time() in microseconds.
std::unique_ptr<BMessage> timed_message(uint32 what)
{
	auto message = std::make_unique<BMessage>(what);
	if (message->AddInt64("when", system_time()) != B_OK)
		return nullptr;
	return message;
}

// Takes over the message, so one with a missing field is freed on return. The callers' && chains
// stop at the first field that cannot be added.
std::unique_ptr<BMessage> keep_if(bool filled, std::unique_ptr<BMessage> message)
{
	if (!filled)
		return nullptr;
	return message;
}

// Length of the UTF-8 sequence that starts with lead, or 1 for a byte that
// cannot start one.
size_t sequence_length(unsigned char lead)
{
	if (lead >= 0xF0 && lead <= 0xF4)
		return 4;
	// Bytes from 0xF5 up also get here, and the inner test gives them 1.
	if (lead >= 0xE0)
		return lead <= 0xEF ? 3 : 1;
	// 0xC0 and 0xC1 could only start overlong forms of ASCII, so two-byte sequences begin at 0xC2.
	// Continuation bytes fall through to 1 as well.
	if (lead >= 0xC2)
		return 2;
	return 1;
}

bool is_continuation(unsigned char byte)
{
	return (byte & 0xC0) == 0x80;
}

// A timed message whose only other field is one flag.
std::unique_ptr<BMessage> flag_message(uint32 what, const char* name, bool value)
{
	auto message = timed_message(what);
	if (message == nullptr)
		return nullptr;
	bool filled = message->AddBool(name, value) == B_OK;
	return keep_if(filled, std::move(message));
}

}  // namespace

std::unique_ptr<BMessage> make_mouse_message(uint32 what, BPoint where, uint32 buttons,
                                             uint32 modifiers, int32 clicks)
{
	auto message = timed_message(what);
	if (message == nullptr)
		return nullptr;
	bool filled = message->AddPoint("where", where) == B_OK &&
	              message->AddInt32("buttons", static_cast<int32>(buttons)) == B_OK &&
	              message->AddInt32("modifiers", static_cast<int32>(modifiers)) == B_OK;
	// clicks is ignored for the other mouse messages.
	if (filled && what == B_MOUSE_DOWN)
		filled = message->AddInt32("clicks", clicks) == B_OK;
	return keep_if(filled, std::move(message));
}

std::unique_ptr<BMessage> make_wheel_message(float deltaX, float deltaY)
{
	auto message = timed_message(B_MOUSE_WHEEL_CHANGED);
	if (message == nullptr)
		return nullptr;
	bool filled = message->AddFloat("be:wheel_delta_x", deltaX) == B_OK &&
	              message->AddFloat("be:wheel_delta_y", deltaY) == B_OK;
	return keep_if(filled, std::move(message));
}

std::unique_ptr<BMessage> make_key_message(uint32 what, const KeyEvent& event)
{
	auto message = timed_message(what);
	if (message == nullptr)
		return nullptr;
	bool filled = message->AddInt32("modifiers", static_cast<int32>(event.modifiers)) == B_OK &&
	              message->AddInt32("key", event.key) == B_OK &&
	              message->AddInt32("raw_char", event.rawChar) == B_OK &&
	              message->AddString("bytes", event.bytes) == B_OK;
	// Adding under the same name appends, so "byte" becomes an array: the two bytes 0xC3 0xA9 are
	// stored as -61 and -87. Empty bytes leave the field out.
	for (size_t i = 0; filled && i < event.bytes.size(); i++)
		filled = message->AddInt8("byte", static_cast<int8>(event.bytes[i])) == B_OK;
	if (filled && event.repeat)
		filled = message->AddBool("be:repeat", true) == B_OK;
	return keep_if(filled, std::move(message));
}

std::unique_ptr<BMessage> make_moved_message(int32 x, int32 y)
{
	auto message = timed_message(B_WINDOW_MOVED);
	if (message == nullptr)
		return nullptr;
	bool filled = message->AddPoint("where", BPoint(x, y)) == B_OK;
	return keep_if(filled, std::move(message));
}

std::unique_ptr<BMessage> make_resized_message(int32 width, int32 height, int32 requests)
{
	auto message = timed_message(B_WINDOW_RESIZED);
	if (message == nullptr)
		return nullptr;
	bool filled = message->AddInt32("width", width) == B_OK &&
	              message->AddInt32("height", height) == B_OK &&
	              message->AddInt32("requests", requests) == B_OK;
	return keep_if(filled, std::move(message));
}

std::unique_ptr<BMessage> make_activated_message(bool active)
{
	return flag_message(B_WINDOW_ACTIVATED, "active", active);
}

std::unique_ptr<BMessage> make_minimize_message(bool minimize)
{
	return flag_message(B_MINIMIZE, "minimize", minimize);
}

std::unique_ptr<BMessage> make_screen_message(const PixelRect& screen)
{
	auto message = timed_message(B_SCREEN_CHANGED);
	if (message == nullptr)
		return nullptr;
	// A BRect includes its right and bottom edges, so a screen 1920 pixels wide at x 0 ends at
	// 1919. A width or height of 0 gives a rectangle that is not valid.
	BRect frame(screen.x, screen.y, screen.x + screen.width - 1, screen.y + screen.height - 1);
	bool filled = message->AddRect("frame", frame) == B_OK;
	return keep_if(filled, std::move(message));
}

std::unique_ptr<BMessage> make_plain_message(uint32 what)
{
	return timed_message(what);
}

// No byte is dropped or replaced: the pieces joined in order give the text again, even where it is
// not valid UTF-8.
std::vector<std::string> split_utf8(const std::string& text)
{
	std::vector<std::string> characters;
	size_t i = 0;
	while (i < text.size()) {
		size_t length = sequence_length(static_cast<unsigned char>(text[i]));
		size_t end = i + 1;
		while (end < i + length && end < text.size() &&
		       is_continuation(static_cast<unsigned char>(text[end])))
			end++;
		// A sequence cut short gives up its first byte alone, and the scan resumes right after it.
		// For 0xE2 0x82 0x41 the length is 3 but only one continuation byte follows, so the result
		// is three pieces of one byte each, and the 0x41 is not swallowed.
		if (end != i + length)
			end = i + 1;
		characters.push_back(text.substr(i, end - i));
		i = end;
	}
	return characters;
}

}  // namespace display
