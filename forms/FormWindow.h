#ifndef FORM_WINDOW_H
#define FORM_WINDOW_H

// What a form's window is made with. Every form of the program opens on the
// current workspace and starts as no main form: the application marks its
// main form itself.

#include <InterfaceDefs.h>
#include <Rect.h>
#include <SupportDefs.h>

struct FormWindow
{
	BRect frame;
	const char* title;
	window_look look;
	window_feel feel;
	uint32 flags;
};

#endif  // FORM_WINDOW_H
