#ifndef PLACE_VIEW_H
#define PLACE_VIEW_H

#include <GraphicsDefs.h>
#include <SupportDefs.h>

class BView;

// Adds view to parent, shown, with its flags and colours: the steps every
// control of a form takes, in the order the forms have always taken them.
void PlaceView(BView* parent, BView* view, uint32 flags, rgb_color viewColor,
               rgb_color highColor);

#endif  // PLACE_VIEW_H
