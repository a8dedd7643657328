#ifndef _BOX_H
#define _BOX_H

// A box that groups the views inside it under a border: etched
// (B_FANCY_BORDER), a plain line (B_PLAIN_BORDER) or none (B_NO_BORDER),
// with an optional label set into the top edge in the box's font (bold
// unless set otherwise). A label wider than the box is shortened with an
// ellipsis. Children are placed in the box's own coordinates; InnerFrame()
// is the part inside the border. The box adopts its parent's colours when
// attached.
//
// Thread and lifetime: as for BView; the label is copied.

#include <View.h>

#include "TruncatedText.h"

class BBox : public BView
{
public:
	BBox(BRect frame, const char* name = NULL, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
	     uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
	     border_style border = B_FANCY_BORDER);
	~BBox() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void FrameResized(float newWidth, float newHeight) override;
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;

	virtual void SetBorder(border_style border);
	border_style Border() const { return fBorder; }
	// NULL or "" for none. Plain text.
	void SetLabel(const char* label);
	const char* Label() const;
	BRect InnerFrame();

private:
	float _LabelRoom() const;
	void _InvalidateEdges(BRect before, BRect after);

	border_style fBorder;
	BPrivate::TruncatedText fLabel;
	BRect fLastBounds;
};

#endif  // _BOX_H
