#ifndef _PRESENT_CHANGE_H
#define _PRESENT_CHANGE_H

// Private to the interface kit: what the controls that report a long
// handler's progress (a text view's text, a status bar, a box's label) call
// after a change. Inside a handler in the view's window's thread, the
// window draws and presents what is invalid at once (BWindow::
// UpdateIfNeeded), so the new state is on the screen before the setter
// returns although the handler keeps the thread busy; the redraw covers
// only what was invalidated. From any other thread, or before the window
// runs, it does nothing: the window's own update follows as usual.

class BView;

namespace BPrivate {

void PresentChange(BView* view);

}  // namespace BPrivate

#endif  // _PRESENT_CHANGE_H
