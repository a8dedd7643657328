#ifndef _SCROLL_VIEW_H
#define _SCROLL_VIEW_H

// A frame around a target view, with a vertical bar at its right and a
// horizontal bar at its bottom as asked, and a sunken border (fancy, plain
// or none) that can be highlighted while the target has the focus. The
// scroll view takes the target's place: its frame is the target's frame
// grown by the border and the bars, the target moves inside, and the
// target's TargetedByScrollView hook is called.
//
// Ownership: the scroll view owns the target and the bars as its children.
// Thread: as for BView.

#include <View.h>

class BScrollBar;

class BScrollView : public BView
{
public:
	BScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
	            uint32 flags = 0, bool horizontal = false, bool vertical = false,
	            border_style border = B_FANCY_BORDER);
	~BScrollView() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void FrameResized(float newWidth, float newHeight) override;

	BScrollBar* ScrollBar(orientation posture) const;
	BView* Target() const { return fTarget; }

	// The bars and the target keep their places inside the new border.
	virtual void SetBorder(border_style border);
	border_style Border() const { return fBorder; }
	virtual void SetBorderHighlighted(bool highlighted);
	bool IsBorderHighlighted() const { return fHighlighted; }

private:
	static BRect _FrameFor(BView* target, bool horizontal, bool vertical, border_style border);
	static uint32 _FlagsFor(uint32 flags, border_style border);
	void _Layout();
	BRect _BarFrame(orientation posture, bool otherBar) const;

	BView* fTarget;
	BScrollBar* fHorizontal;
	BScrollBar* fVertical;
	border_style fBorder;
	bool fHighlighted;
	BRect fLastBounds;
};

#endif  // _SCROLL_VIEW_H
