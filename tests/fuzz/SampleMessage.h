/*
 * Builds one fixed message in memory and turns messages into flattened byte strings, for programs
 * that need realistic input to mutate or to save as seeds. Neither function keeps state between
 * calls, so each call gives a fresh result that the caller owns.
 */
#ifndef SAMPLE_MESSAGE_H
#define SAMPLE_MESSAGE_H

// A settings message with a field of every mirrored type, indexed fields
// across a power of ten, nested messages and unmirrored types: a start that
// mutations turn into near-valid input.

#include <string>

#include <Message.h>

inline BMessage SampleMessage()
{
	BMessage message('SETT');
	BMessage window('WIND');
	BMessage inner;
	(void)inner.AddBool("deep", true);
	(void)inner.AddString("name", "inner");
	(void)window.AddRect("frame", BRect(1, 2, 300, 400));
	(void)window.AddPoint("origin", BPoint(5, 6));
	(void)window.AddMessage("inner", &inner);
	(void)message.AddMessage("window", &window);
	for (int i = 0; i < 3; i++) {
		BMessage tab;
		(void)tab.AddString("title", "tab " + std::to_string(i));
		(void)message.AddMessage("tab", &tab);
	}
	// Eleven entries give the indices 0 to 10, so one-digit and two-digit indices both occur in
	// the same field.
	for (int i = 0; i < 11; i++)
		(void)message.AddString("recent", "file" + std::to_string(i));
	(void)message.AddBool("bool", true);
	(void)message.AddInt8("int8", -8);
	(void)message.AddInt16("int16", -16);
	(void)message.AddInt32("count", 32);
	(void)message.AddInt64("int64", -64);
	(void)message.AddUInt8("uint8", 8);
	(void)message.AddUInt16("uint16", 16);
	(void)message.AddUInt32("uint32", 32);
	(void)message.AddUInt64("uint64", 64);
	(void)message.AddFloat("float", 1.5f);
	(void)message.AddDouble("double", 2.5);
	(void)message.AddData("char", B_CHAR_TYPE, "c", 1);
	(void)message.AddData("color", B_RGB_COLOR_TYPE, "\x10\x20\x30\xff", 4);
	(void)message.AddData("mime", B_MIME_TYPE, "text/plain", 11);
	(void)message.AddData("raw", B_RAW_TYPE, "raw", 3);
	(void)message.AddString("has:colon", "x");
	return message;
}

// Returns an empty string when sizing or flattening fails, so callers check for failure with
// empty().
inline std::string Flattened(const BMessage& message)
{
	ssize_t size = message.FlattenedSize();
	// A negative size is an error code; converted to an unsigned length it would ask for a huge
	// string, hence the 0.
	std::string bytes(size > 0 ? size : 0, '\0');
	if (size <= 0 || message.Flatten(bytes.data(), size) != B_OK)
		bytes.clear();
	return bytes;
}

#endif  // SAMPLE_MESSAGE_H
