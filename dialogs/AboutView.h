#ifndef ABOUT_VIEW_H
#define ABOUT_VIEW_H

// The About window's background view, named "wAboutView".

#include "FormView.h"

class TwAboutView : public TFormView
{
public:
	TwAboutView(TForm* form, const char* name) : TFormView(form, name) {}
};

#endif  // ABOUT_VIEW_H
