#ifndef _STATE_GUARD_H
#define _STATE_GUARD_H

// Private to the interface kit: saves a view's drawing state for a scope, so
// a drawing helper can set colours and modes and leave its caller's alone.

#include <View.h>

namespace BPrivate {

class StateGuard
{
public:
	explicit StateGuard(BView* view) : fView(view) { fView->PushState(); }
	~StateGuard() { fView->PopState(); }

	StateGuard(const StateGuard&) = delete;
	StateGuard& operator=(const StateGuard&) = delete;

private:
	BView* fView;
};

}  // namespace BPrivate

#endif  // _STATE_GUARD_H
