#include <Box.h>

#include <ControlPainter.h>

#include <algorithm>

#include "PresentChange.h"

namespace {

// What the label keeps clear of the box's sides.
constexpr float kLabelMargin = 10;
// The widest border, at each edge.
constexpr float kEdge = 2;

}  // namespace

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border)
    : BView(frame, name, resizingMode, flags), fBorder(border), fLastBounds(Bounds())
{
	SetViewColor(ControlPainter::Default().PanelColor());
	SetFont(be_bold_font);
}

BBox::~BBox() = default;

void BBox::AttachedToWindow()
{
	ControlPainter::Default().AdoptParentColors(this);
	fLastBounds = Bounds();
}

void BBox::Draw(BRect)
{
	BFont font;
	GetFont(&font);
	const std::string& label = fLabel.Fit(font, _LabelRoom());
	ControlPainter::Default().DrawBoxBorder(this, Bounds(), fBorder, label.c_str());
}

float BBox::_LabelRoom() const
{
	return std::max(0.0f, Bounds().Width() + 1 - 2 * kLabelMargin);
}

void BBox::FrameResized(float, float)
{
	_InvalidateEdges(fLastBounds, Bounds());
	fLastBounds = Bounds();
}

// Only the right and bottom edges move with a resize: they are drawn anew
// where they were and where they are.
void BBox::_InvalidateEdges(BRect before, BRect after)
{
	float right = std::min(before.right, after.right) - kEdge;
	float bottom = std::min(before.bottom, after.bottom) - kEdge;
	BRect all = before | after;
	Invalidate(BRect(right, all.top, all.right, all.bottom));
	Invalidate(BRect(all.left, bottom, all.right, all.bottom));
	// A shortened label may now fit better or worse.
	if (before.Width() != after.Width() && !fLabel.Text().empty()) {
		font_height height;
		GetFontHeight(&height);
		Invalidate(BRect(all.left, all.top, all.right, all.top + height.ascent + height.descent));
	}
}

void BBox::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	Invalidate();
}

void BBox::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	Invalidate();
}

void BBox::SetLabel(const char* label)
{
	std::string_view wanted = label != NULL ? label : "";
	if (wanted == fLabel.Text())
		return;
	fLabel.SetText(wanted);
	Invalidate();
	BPrivate::PresentChange(this);
}

const char* BBox::Label() const
{
	return fLabel.Text().empty() ? NULL : fLabel.Text().c_str();
}

// Below the whole label, which reaches past the top edge it sits in.
BRect BBox::InnerFrame()
{
	float inset = ControlPainter::Default().BorderThickness(fBorder);
	BRect inner = Bounds().InsetByCopy(inset, inset);
	if (!fLabel.Text().empty()) {
		font_height height;
		GetFontHeight(&height);
		inner.top = std::max(inner.top, Bounds().top + height.ascent + height.descent);
	}
	return inner;
}
