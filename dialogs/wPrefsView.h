#ifndef W_PREFS_VIEW_H
#define W_PREFS_VIEW_H

// The Preferences window's background view, named "wPrefsView".

#include "FormView.h"

class TwPrefsView : public TFormView
{
public:
	TwPrefsView(TForm* form, const char* name) : TFormView(form, name) {}
};

#endif  // W_PREFS_VIEW_H
