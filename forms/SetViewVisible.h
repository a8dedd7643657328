#ifndef SET_VIEW_VISIBLE_H
#define SET_VIEW_VISIBLE_H

class BView;

// Shows or hides view only when it is not already in that state. The
// platform's Show and Hide calls nest, so calling them blindly would stack up.
void SetViewVisible(BView* view, bool visible);

#endif  // SET_VIEW_VISIBLE_H
