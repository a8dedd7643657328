#ifndef _STRING_VIEW_H
#define _STRING_VIEW_H

// One line of plain text, aligned left, centred or right in the view and
// centred vertically, drawn in the view's high colour and font. A text wider
// than the view is shortened with an ellipsis, never inside a character.
// The view adopts its parent's colours when attached.
//
// Thread and lifetime: as for BView; the text is copied.

#include <View.h>

#include "TruncatedText.h"

class BStringView : public BView
{
public:
	BStringView(BRect frame, const char* name, const char* text,
	            uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	~BStringView() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;

	// NULL gives "".
	void SetText(const char* text);
	const char* Text() const { return fText.Text().c_str(); }
	void SetAlignment(alignment flag);
	alignment Alignment() const { return fAlignment; }

private:
	BPrivate::TruncatedText fText;
	alignment fAlignment;
};

#endif  // _STRING_VIEW_H
