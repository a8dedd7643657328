/*
 * Shows one line of text by fitting it to the view's current width and font at each draw, so a
 * setter need only store its value and invalidate.
 */
#include <StringView.h>

#include <ControlPainter.h>

BStringView::BStringView(BRect frame, const char* name, const char* text, uint32 resizingMode,
                         uint32 flags)
    : BView(frame, name, resizingMode, flags), fAlignment(B_ALIGN_LEFT)
{
	SetViewColor(ControlPainter::Default().PanelColor());
	fText.SetText(text != NULL ? text : "");
}

BStringView::~BStringView() = default;

void BStringView::AttachedToWindow()
{
	ControlPainter::Default().AdoptParentColors(this);
}

void BStringView::Draw(BRect)
{
	BFont font;
	GetFont(&font);
	BRect bounds = Bounds();
	// Bounds are inclusive, so the room is one more than the width: a view from 0 to 99 has width
	// 99 but covers 100 pixels.
	const std::string& shown = fText.Fit(font, bounds.Width() + 1);
	ControlPainter::Default().DrawLabel(this, bounds, shown.c_str(), fAlignment, 0);
}

void BStringView::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	Invalidate();
}

void BStringView::SetText(const char* text)
{
	std::string_view wanted = text != NULL ? text : "";
	if (wanted == fText.Text())
		return;
	fText.SetText(wanted);
	Invalidate();
}

void BStringView::SetAlignment(alignment flag)
{
	if (flag == fAlignment)
		return;
	fAlignment = flag;
	Invalidate();
}
