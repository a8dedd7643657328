#ifndef FORM_BACKGROUND_H
#define FORM_BACKGROUND_H

// What a form's background view is made with: its class View (the form's
// own TFormView, which adds nothing), its name (the form's class name
// without the "T", then "View"), its colour and its font size. Its text is
// black in the plain font.

#include <GraphicsDefs.h>

template <class View>
struct FormBackground
{
	const char* name;
	rgb_color color;
	float fontSize;
};

#endif  // FORM_BACKGROUND_H
