#ifndef _STATUS_BAR_H
#define _STATUS_BAR_H

// A progress bar with texts: on the top line the label and the text at the
// left and the trailing text and trailing label at the right, all plain
// text in the view's font and high colour; below them a sunken well filled
// to CurrentValue() / MaxValue() with the bar colour. The value always lies
// within 0..MaxValue(). A left side too wide for the room the right side
// leaves is shortened with an ellipsis.
//
// Messages: B_UPDATE_STATUS_BAR ("delta", "text", "trailing_text") and
// B_RESET_STATUS_BAR ("label", "trailing_label") sent to the bar do what
// Update and Reset do, so another thread can drive it by message.
//
// Thread and lifetime: as for BView; every text is copied.

#include <View.h>

#include "TruncatedText.h"

enum {
	B_UPDATE_STATUS_BAR = 'SBUP',
	B_RESET_STATUS_BAR = 'SBRS',
};

class BStatusBar : public BView
{
public:
	BStatusBar(BRect frame, const char* name, const char* label = NULL,
	           const char* trailingLabel = NULL);
	~BStatusBar() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MessageReceived(BMessage* message) override;
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;

	virtual void SetBarColor(rgb_color color);
	rgb_color BarColor() const { return fBarColor; }
	virtual void SetBarHeight(float height);
	float BarHeight() const { return fBarHeight; }

	// NULL gives "".
	virtual void SetText(const char* text);
	const char* Text() const { return fText.c_str(); }
	virtual void SetTrailingText(const char* text);
	const char* TrailingText() const { return fTrailingText.c_str(); }
	const char* Label() const { return fLabel.c_str(); }
	const char* TrailingLabel() const { return fTrailingLabel.c_str(); }

	// A maximum below 0 counts as 0; the value is held within it.
	virtual void SetMaxValue(float max);
	float MaxValue() const { return fMax; }
	float CurrentValue() const { return fCurrent; }

	// Adds delta to the value; a NULL text leaves that text as it is.
	virtual void Update(float delta, const char* text = NULL, const char* trailingText = NULL);
	// Value 0, maximum 100, both texts empty, and the labels given (NULL
	// for none).
	virtual void Reset(const char* label = NULL, const char* trailingLabel = NULL);
	// Sets the value itself; a NULL text leaves that text as it is.
	virtual void SetTo(float value, const char* text = NULL, const char* trailingText = NULL);

private:
	void _SetValue(float value, const char* text, const char* trailingText);
	void _SetTexts(const char* text, const char* trailingText);
	BRect _TextFrame() const;
	BRect _BarFrame() const;
	void _DrawTexts(BRect frame);

	std::string fLabel;
	std::string fTrailingLabel;
	std::string fText;
	std::string fTrailingText;
	// The two sides as they fit.
	BPrivate::TruncatedText fLeading;
	BPrivate::TruncatedText fTrailing;
	float fMax;
	float fCurrent;
	float fBarHeight;
	rgb_color fBarColor;
};

#endif  // _STATUS_BAR_H
