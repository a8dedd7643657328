#ifndef _ESCAPED_TEXT_H
#define _ESCAPED_TEXT_H

// Outside text (a database's values, a server's messages) made fit for a
// terminal. Terminals act on the control codes in what they print: ESC
// sequences set the title, write the clipboard or clear the screen, and a
// carriage return or a line break makes a line look like another. So each
// byte of a C0 control code, of DEL, of a C1 control code (U+0080 to U+009F)
// and each byte that is not part of valid UTF-8 is written as \xNN (two
// lowercase hex digits), and a backslash as \\, so that the escaped form can
// be read back unambiguously. Everything else, valid UTF-8 included, stays
// as it is.
//
// A value inside a line has its line breaks and tabs escaped too; a
// message that is lines of its own (libpq's, with its DETAIL and HINT
// lines) keeps them (LineBreaks::kKeep).
//
// The text is copied only when something in it must be escaped; otherwise
// c_str() is the text given, which must then outlive the object.
//
// Owner: the caller, for the length of one statement. Thread: any.

#include <string>
#include <string_view>

class EscapedText
{
public:
	enum class LineBreaks { kEscape, kKeep };

	// text: NUL-terminated; NULL reads as "".
	explicit EscapedText(const char* text, LineBreaks breaks = LineBreaks::kEscape);
	// c_str() may point into the object itself.
	EscapedText(const EscapedText&) = delete;
	EscapedText& operator=(const EscapedText&) = delete;

	const char* c_str() const { return fText; }
	std::string_view View() const { return fText; }

private:
	std::string fEscaped;
	const char* fText;
};

#endif  // _ESCAPED_TEXT_H
