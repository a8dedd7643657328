#ifndef _TRUNCATED_TEXT_H
#define _TRUNCATED_TEXT_H

// A text shortened to fit a width, with an ellipsis at its end: what the
// string views, status bars and box labels show when their text is wider
// than they are. Cuts fall only between UTF-8 characters, so a shortened
// text never shows half a character; blanks before the ellipsis go.
//
// Only the start of a long text that the width could show is measured
// (TextCap.h), so a text of megabytes costs what a line of it costs.
//
// An object keeps the text and its last fit, so a redraw at the same width
// and font measures nothing. Thread: one at a time (its view's window).

#include <string>
#include <string_view>

#include <Font.h>

namespace BPrivate {

class TruncatedText
{
public:
	static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

	// The text unchanged when it fits, else its longest whole-character
	// start that fits with the ellipsis; "" when not even the ellipsis fits.
	static std::string Truncate(const BFont& font, std::string_view text, float width,
	                            std::string_view ellipsis = kEllipsis);

	void SetText(std::string_view text);
	const std::string& Text() const { return fText; }
	// The text as it fits width pixels in font.
	const std::string& Fit(const BFont& font, float width);

private:
	std::string fText;
	std::string fFitted;
	BFont fFittedFont;
	float fFittedWidth = -1;
	bool fValid = false;
};

}  // namespace BPrivate

#endif  // _TRUNCATED_TEXT_H
