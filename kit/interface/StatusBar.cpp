/*
 * Shows a line of texts above a progress bar and holds the value between 0 and the maximum.
 * Update, SetTo and update messages end in _SetValue, which clamps the value, invalidates only
 * what changed and then calls PresentChange. Reset restores the value, maximum and texts itself
 * but keeps the bar's colour and height. The frames are worked out anew from the font and bounds
 * at each use, so no stored layout has to be kept in step.
 */
#include <StatusBar.h>

#include <ControlPainter.h>
#include <Message.h>

#include <algorithm>
#include <cmath>

#include "PresentChange.h"

using BPrivate::PresentChange;

namespace {

constexpr float kDefaultMax = 100;
constexpr float kDefaultBarHeight = 16;
// Between the text line and the bar, and between the two sides' texts.
constexpr float kTextBarGap = 3;
constexpr float kSidesGap = 6;

// A side's two parts, with a blank between them when both are there.
std::string joined(const std::string& first, const std::string& second)
{
	if (first.empty() || second.empty())
		return first + second;
	return first + " " + second;
}

}  // namespace

BStatusBar::BStatusBar(BRect frame, const char* name, const char* label, const char* trailingLabel)
    : BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
      fLabel(label != NULL ? label : ""),
      fTrailingLabel(trailingLabel != NULL ? trailingLabel : ""),
      fMax(kDefaultMax),
      fCurrent(0),
      fBarHeight(kDefaultBarHeight),
      fBarColor(ControlPainter::Default().BarColor())
{
	SetViewColor(ControlPainter::Default().PanelColor());
}

BStatusBar::~BStatusBar() = default;

void BStatusBar::AttachedToWindow()
{
	ControlPainter::Default().AdoptParentColors(this);
}

BRect BStatusBar::_TextFrame() const
{
	font_height height;
	GetFontHeight(&height);
	BRect bounds = Bounds();
	// The bottom edge is inclusive: an ascent of 12 and a descent of 4 cover rows 0 to 15.
	bounds.bottom = bounds.top + height.ascent + height.descent - 1;
	return bounds;
}

// The bar lies under the text line, whether or not there is text, so it
// does not jump when texts come and go.
BRect BStatusBar::_BarFrame() const
{
	BRect bar = Bounds();
	// With the text on rows 0 to 15, the bar starts at 15 + 1 + 3 = 19 and, at the default height,
	// ends at 34.
	bar.top = _TextFrame().bottom + 1 + kTextBarGap;
	bar.bottom = bar.top + std::max(1.0f, fBarHeight) - 1;
	return bar;
}

void BStatusBar::Draw(BRect updateRect)
{
	BRect text = _TextFrame();
	if (updateRect.Intersects(text))
		_DrawTexts(text);
	BRect bar = _BarFrame();
	if (!updateRect.Intersects(bar))
		return;
	// The maximum may be 0, which would divide by zero; the bar is then drawn empty.
	float fraction = fMax > 0 ? fCurrent / fMax : 0;
	ControlPainter::Default().DrawStatusBar(this, bar, ViewColor(), fBarColor, fraction);
}

// The right side keeps its room; the left is shortened into what is left.
void BStatusBar::_DrawTexts(BRect frame)
{
	BFont font;
	GetFont(&font);
	fLeading.SetText(joined(fLabel, fText));
	fTrailing.SetText(joined(fTrailingText, fTrailingLabel));
	float width = frame.Width() + 1;
	// The right side is fitted first because the left gets only the rest: with a width of 200 and
	// 60 taken, 200 - 60 - 6 = 134. When the right side fills the line the rest is negative, so it
	// is raised to 0 below.
	const std::string& right = fTrailing.Fit(font, width);
	float rightWidth = right.empty() ? 0 : font.StringWidth(right.c_str());
	float leftRoom = right.empty() ? width : width - rightWidth - kSidesGap;
	const std::string& left = fLeading.Fit(font, std::max(0.0f, leftRoom));
	const ControlPainter& painter = ControlPainter::Default();
	painter.DrawLabel(this, frame, left.c_str(), B_ALIGN_LEFT, 0);
	painter.DrawLabel(this, frame, right.c_str(), B_ALIGN_RIGHT, 0);
}

void BStatusBar::MessageReceived(BMessage* message)
{
	const char* text = NULL;
	const char* trailing = NULL;
	if (message->what == B_UPDATE_STATUS_BAR) {
		float delta = 0;
		if (message->FindFloat("delta", &delta) != B_OK)
			delta = 0;
		bool hasText = message->FindString("text", &text) == B_OK;
		bool hasTrailing = message->FindString("trailing_text", &trailing) == B_OK;
		// A text missing from the message is passed as NULL, which leaves the present text as it
		// is.
		Update(delta, hasText ? text : NULL, hasTrailing ? trailing : NULL);
	} else if (message->what == B_RESET_STATUS_BAR) {
		bool hasLabel = message->FindString("label", &text) == B_OK;
		bool hasTrailing = message->FindString("trailing_label", &trailing) == B_OK;
		// Here a missing label is passed as NULL too, but Reset takes that as empty and clears the
		// old one.
		Reset(hasLabel ? text : NULL, hasTrailing ? trailing : NULL);
	} else {
		BView::MessageReceived(message);
	}
}

void BStatusBar::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	// The font's height sets where the bar starts, so the bar has to be redrawn along with the
	// texts.
	Invalidate();
}

void BStatusBar::SetBarColor(rgb_color color)
{
	if (color == fBarColor)
		return;
	fBarColor = color;
	Invalidate(_BarFrame());
	PresentChange(this);
}

void BStatusBar::SetBarHeight(float height)
{
	// Written as a negation so that NaN, which fails every comparison, is refused along with
	// heights below 1.
	if (!(height >= 1) || height == fBarHeight)
		return;
	// The old frame is taken before the height changes, so that a bar made lower also clears the
	// rows it leaves.
	BRect before = _BarFrame();
	fBarHeight = height;
	Invalidate(before | _BarFrame());
}

void BStatusBar::SetText(const char* text)
{
	// NULL clears the text here, whereas _SetTexts takes NULL as "leave alone"; hence the empty
	// string for one side and NULL for the other.
	_SetTexts(text != NULL ? text : "", NULL);
	PresentChange(this);
}

void BStatusBar::SetTrailingText(const char* text)
{
	_SetTexts(NULL, text != NULL ? text : "");
	PresentChange(this);
}

void BStatusBar::SetMaxValue(float max)
{
	if (std::isnan(max))
		return;
	max = std::max(0.0f, max);
	if (max == fMax)
		return;
	fMax = max;
	// A value of 80 under a new maximum of 50 becomes 50. The bar is redrawn even if the value
	// stays, because the filled fraction depends on the maximum.
	fCurrent = std::min(fCurrent, fMax);
	Invalidate(_BarFrame());
	PresentChange(this);
}

void BStatusBar::Update(float delta, const char* text, const char* trailingText)
{
	// A NaN delta leaves the value alone but still lets the texts change.
	_SetValue(std::isnan(delta) ? fCurrent : fCurrent + delta, text, trailingText);
}

void BStatusBar::SetTo(float value, const char* text, const char* trailingText)
{
	_SetValue(std::isnan(value) ? fCurrent : value, text, trailingText);
}

void BStatusBar::Reset(const char* label, const char* trailingLabel)
{
	fLabel = label != NULL ? label : "";
	fTrailingLabel = trailingLabel != NULL ? trailingLabel : "";
	fText.clear();
	fTrailingText.clear();
	fMax = kDefaultMax;
	fCurrent = 0;
	Invalidate();
	PresentChange(this);
}

void BStatusBar::_SetValue(float value, const char* text, const char* trailingText)
{
	// The clamp needs fMax to be at least 0, which SetMaxValue and Reset ensure.
	value = std::clamp(value, 0.0f, fMax);
	if (value != fCurrent) {
		fCurrent = value;
		Invalidate(_BarFrame());
	}
	_SetTexts(text, trailingText);
	PresentChange(this);
}

void BStatusBar::_SetTexts(const char* text, const char* trailingText)
{
	bool changed = false;
	// An empty string clears a text and NULL keeps it. Comparing first avoids redrawing the line
	// when a caller repeats the same text with each step.
	if (text != NULL && fText != text) {
		fText = text;
		changed = true;
	}
	if (trailingText != NULL && fTrailingText != trailingText) {
		fTrailingText = trailingText;
		changed = true;
	}
	if (changed)
		Invalidate(_TextFrame());
}
