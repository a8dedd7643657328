#ifndef FORM1_VIEW_H
#define FORM1_VIEW_H

// The main window's background view, named "Form1View".

#include "FormView.h"

class TForm1View : public TFormView
{
public:
	TForm1View(TForm* form, const char* name) : TFormView(form, name) {}
};

#endif  // FORM1_VIEW_H
