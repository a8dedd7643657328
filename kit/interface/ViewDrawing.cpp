// Colours, fonts, the drawing state and the drawing calls of BView. The calls
// reach the window's canvas only while a drawing hook runs.

#include <View.h>

#include <Window.h>

#include <cmath>
#include <cstring>

#include "ViewState.h"
#include "drawing/Canvas.h"

using BPrivate::Paint;

// Keeps a view's drawing settings in a stack of states and passes the drawing calls on to the
// window's canvas. The setters write to the top state, so they touch no pixels and affect only
// later calls; the view colour lies outside the stack, and changing it invalidates the view. A
// drawing call takes its colours, mode, pen size and font from the top state and reaches pixels
// only while fCanvas is set. Line and text calls move the pen even without a canvas. Clip
// rectangles are gathered from the whole stack, so pushing, popping and constraining must keep the
// canvas in step.
void BView::SetViewColor(rgb_color color)
{
	if (color == fViewColor)
		return;
	fViewColor = color;
	Invalidate();
}

void BView::SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a)
{
	SetViewColor(make_color(r, g, b, a));
}

void BView::SetHighColor(rgb_color color)
{
	_State().high = color;
}

void BView::SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a)
{
	SetHighColor(make_color(r, g, b, a));
}

rgb_color BView::HighColor() const
{
	return _State().high;
}

void BView::SetLowColor(rgb_color color)
{
	_State().low = color;
}

void BView::SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a)
{
	SetLowColor(make_color(r, g, b, a));
}

rgb_color BView::LowColor() const
{
	return _State().low;
}

// Changes only the top state, so a PopState brings the earlier font back. A NULL font changes
// nothing.
void BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == NULL)
		return;
	BFont& mine = _State().font;
	// The whole font is assigned only when the mask equals B_FONT_ALL; any other mask goes through
	// the tests below and leaves the unnamed properties as they were.
	if (mask == B_FONT_ALL) {
		mine = *font;
		return;
	}
	if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
		font_family family;
		font_style style;
		font->GetFamilyAndStyle(&family, &style);
		// Names from another BFont always fit.
		(void)mine.SetFamilyAndStyle(family, style);
	}
	if ((mask & B_FONT_SIZE) != 0)
		mine.SetSize(font->Size());
	if ((mask & B_FONT_SHEAR) != 0)
		mine.SetShear(font->Shear());
	if ((mask & B_FONT_ROTATION) != 0)
		mine.SetRotation(font->Rotation());
	if ((mask & B_FONT_SPACING) != 0)
		mine.SetSpacing(font->Spacing());
	if ((mask & B_FONT_ENCODING) != 0)
		mine.SetEncoding(font->Encoding());
	if ((mask & B_FONT_FACE) != 0)
		mine.SetFace(font->Face());
	if ((mask & B_FONT_FLAGS) != 0)
		mine.SetFlags(font->Flags());
}

void BView::GetFont(BFont* font) const
{
	if (font != NULL)
		*font = _State().font;
}

// The temporary font only carries the size: the mask keeps its other properties out of the state.
// Going through the virtual SetFont lets an override see size changes too.
void BView::SetFontSize(float size)
{
	BFont font;
	font.SetSize(size);
	SetFont(&font, B_FONT_SIZE);
}

float BView::StringWidth(const char* string) const
{
	return _State().font.StringWidth(string);
}

float BView::StringWidth(const char* string, int32 length) const
{
	return _State().font.StringWidth(string, length);
}

void BView::GetFontHeight(font_height* height) const
{
	_State().font.GetHeight(height);
}

void BView::SetPenSize(float size)
{
	_State().penSize = size;
}

float BView::PenSize() const
{
	return _State().penSize;
}

void BView::SetDrawingMode(drawing_mode mode)
{
	_State().mode = mode;
}

drawing_mode BView::DrawingMode() const
{
	return _State().mode;
}

void BView::MovePenTo(BPoint point)
{
	_State().pen = point;
}

void BView::MovePenBy(float dx, float dy)
{
	_State().pen += BPoint(dx, dy);
}

BPoint BView::PenLocation() const
{
	return _State().pen;
}

// The new top is a copy, so drawing goes on with the same settings, including the pen position and
// a clip rectangle if one is set.
void BView::PushState()
{
	fStates.push_back(std::make_unique<State>(_State()));
}

void BView::PopState()
{
	// An unmatched PopState is ignored here, so _State() keeps an entry to return and a hook
	// cannot remove states below its floor.
	if (fStates.size() <= fStateFloor)
		return;
	// Must be read before the pop. If the top state had no clip of its own, it added nothing to
	// the gathered list, and the canvas clipping is already right for the states below.
	bool clipChanged = _State().clipped;
	fStates.pop_back();
	if (clipChanged)
		_ApplyClipping();
}

// Sets or lifts the limit of the top state only. A clip held by a state further down stays in
// force, since _ApplyClipping gathers them all.
void BView::ConstrainClippingRegion(const BRect* rect)
{
	State& state = _State();
	state.clipped = rect != NULL;
	if (rect != NULL)
		state.clip = *rect;
	_ApplyClipping();
}

// Hands the canvas the clip rectangles of all clipped states, from the bottom of the stack to the
// top. Outside a drawing hook there is no canvas, and the limit is merely remembered in the state.
void BView::_ApplyClipping()
{
	if (!_CanDraw())
		return;
	std::vector<BRect> clips;
	for (const auto& state : fStates) {
		if (state->clipped)
			clips.push_back(state->clip);
	}
	fCanvas->SetUserClipping(clips);
}

Paint BView::_Paint(pattern p) const
{
	const State& state = _State();
	return Paint{state.high, state.low, p, state.mode};
}

void BView::StrokeLine(BPoint to, pattern p)
{
	StrokeLine(_State().pen, to, p);
}

// The pen moves to the end point even when nothing can be drawn, so chained StrokeLine(to) calls
// keep their positions. Both points are passed by value, so the overload that starts at the pen
// still draws from the old position after this assignment.
void BView::StrokeLine(BPoint from, BPoint to, pattern p)
{
	_State().pen = to;
	if (_CanDraw())
		fCanvas->StrokeLine(from, to, _State().penSize, _Paint(p));
}

void BView::StrokeRect(BRect rect, pattern p)
{
	if (_CanDraw())
		fCanvas->StrokeRect(rect, _State().penSize, _Paint(p));
}

void BView::FillRect(BRect rect, pattern p)
{
	if (_CanDraw())
		fCanvas->FillRect(rect, _Paint(p));
}

void BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern p)
{
	if (_CanDraw())
		fCanvas->StrokeRoundRect(rect, xRadius, yRadius, _State().penSize, _Paint(p));
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, pattern p)
{
	if (_CanDraw())
		fCanvas->FillRoundRect(rect, xRadius, yRadius, _Paint(p));
}

void BView::StrokeEllipse(BRect rect, pattern p)
{
	if (_CanDraw())
		fCanvas->StrokeEllipse(rect, _State().penSize, _Paint(p));
}

void BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, pattern p)
{
	// The radii reach out from the centre on both sides: centre (10, 10) with radii 4 and 3 gives
	// the rectangle (6, 7, 14, 13).
	StrokeEllipse(
	    BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void BView::FillEllipse(BRect rect, pattern p)
{
	if (_CanDraw())
		fCanvas->FillEllipse(rect, _Paint(p));
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, pattern p)
{
	FillEllipse(
	    BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, pattern p)
{
	if (_CanDraw())
		fCanvas->StrokeTriangle(a, b, c, _State().penSize, _Paint(p));
}

void BView::FillTriangle(BPoint a, BPoint b, BPoint c, pattern p)
{
	if (_CanDraw())
		fCanvas->FillTriangle(a, b, c, _Paint(p));
}

void BView::DrawString(const char* string, BPoint where)
{
	if (string != NULL)
		DrawString(string, (int32)strlen(string), where);
}

void BView::DrawString(const char* string, int32 length, BPoint where)
{
	// Empty text returns before the pen is touched, so the pen stays where it was and does not go
	// to where.
	if (string == NULL || length <= 0)
		return;
	// length is an upper limit: the text ends at the first zero byte if that comes earlier, so a
	// length of 10 with "abc" draws three bytes.
	std::string_view text(string, strnlen(string, length));
	State& state = _State();
	// Without a canvas the width is measured with the same font, so the pen still advances. Text
	// starting at (10, 20) with an advance of 18 leaves the pen at (28, 20).
	float advance = _CanDraw() ? fCanvas->DrawString(text, where, state.font, _Paint(B_SOLID_HIGH))
	                           : state.font.StringWidth(text.data(), (int32)text.size());
	state.pen = BPoint(where.x + advance, where.y);
}

void BView::DrawString(const char* string)
{
	DrawString(string, _State().pen);
}

void BView::Flush() const
{
	// A set canvas means a drawing hook is running, and an update must not be started from within
	// one.
	if (fWindow != NULL && !_CanDraw())
		fWindow->UpdateIfNeeded();
}

void BView::Sync() const
{
	Flush();
}

void BView::CopyBits(BRect source, BRect destination)
{
	if (fWindow == NULL || IsHidden() || !source.IsValid() || !destination.IsValid())
		return;
	// The distance is the same in view and window coordinates, because the conversions between
	// them only shift. It can therefore go to the window unconverted, while the source rectangle
	// cannot.
	BPoint offset = destination.LeftTop() - source.LeftTop();
	bool whole = std::floor(offset.x) == offset.x && std::floor(offset.y) == offset.y;
	// Inside a drawing hook the window's pixels are being made; and a move
	// by part of a pixel has nothing to copy: both draw anew.
	if (_CanDraw() || !whole) {
		Invalidate(destination);
		return;
	}
	source.right = source.left + destination.Width();
	source.bottom = source.top + destination.Height();
	fWindow->_CopyBits(ConvertToWindow(source), offset, _VisibleInWindow());
}
