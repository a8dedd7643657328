#ifndef _SCROLL_BAR_H
#define _SCROLL_BAR_H

// A scroll bar: arrows at both ends, a track between them and a thumb whose
// place shows the value within the range and whose length shows the
// proportion of the content in view. Its value moves by the small step on
// an arrow, by the big step on a click in the track beside the thumb (both
// repeat while the button is held), to wherever the thumb is dragged, and
// by three small steps a notch of the mouse wheel, on the bar or on its
// target. Every change calls ValueChanged, which by default scrolls the
// target to the value; scrolling the target by other means moves the bar.
//
// Values are floats, computed so that whole values stay whole and exact up
// to 16,777,216 (a list scrolled by row index); a dragged thumb gives whole
// values when the range's ends are whole.
//
// Lifetime: the target is not owned; a target that goes away leaves the bar
// without one. Thread: as for BView.

#include <View.h>

#include "RepeatTimer.h"

constexpr float B_V_SCROLL_BAR_WIDTH = 14.0f;
constexpr float B_H_SCROLL_BAR_HEIGHT = 14.0f;

class BScrollBar : public BView
{
public:
	BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
	           orientation direction);
	~BScrollBar() override;

	void DetachedFromWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void MessageReceived(BMessage* message) override;

	// Called after every change of the value; scrolls the target.
	virtual void ValueChanged(float newValue);

	// Held within the range.
	void SetValue(float value);
	float Value() const { return fValue; }
	// The part of the content in view, 0..1; 0 gives a thumb of the
	// smallest length.
	void SetProportion(float proportion);
	float Proportion() const { return fProportion; }
	// A max below min counts as min; the value is moved into the range.
	void SetRange(float min, float max);
	void GetRange(float* min, float* max) const;
	void SetSteps(float smallStep, float bigStep);
	void GetSteps(float* smallStep, float* bigStep) const;

	// The view the bar scrolls, or NULL. A view has at most one bar of each
	// orientation: a new one takes the place of the old.
	void SetTarget(BView* target);
	void SetTarget(const char* targetName);
	BView* Target() const { return fTarget; }
	orientation Orientation() const { return fOrientation; }

private:
	friend class BView;

	enum Part { kNoPart, kDecrement, kIncrement, kPageBack, kPageOn, kThumb };
	struct Layout
	{
		BRect decrement;
		BRect increment;
		BRect track;
		BRect thumb;  // invalid when the range is empty
	};

	Layout _Layout() const;
	BRect _Across(float from, float to) const;
	float _Along(BPoint point) const;
	float _Along(BRect rect) const { return _Along(rect.LeftTop()); }
	float _Length(BRect rect) const;
	Part _PartAt(BPoint where) const;
	bool _IsEnabled() const { return fMax > fMin; }
	void _Step(Part part);
	void _Drag(BPoint where);
	float _ValueForThumbAt(float thumbStart) const;
	void _HandleWheel(BMessage* message);
	void _HandleTick();
	void _EndPress();
	// The target was scrolled to origin by other means.
	void _TargetScrolled(BPoint origin);

	BView* fTarget;
	orientation fOrientation;
	float fMin;
	float fMax;
	float fValue;
	float fProportion;
	float fSmallStep;
	float fBigStep;
	Part fPressed;
	bool fPointerInPart;
	// Where in the thumb the pointer took hold of it.
	float fDragOffset;
	bigtime_t fLastStep;
	BPrivate::RepeatTimer fRepeat;
};

#endif  // _SCROLL_BAR_H
