#ifndef FORM_VIEW_H
#define FORM_VIEW_H

// The background view of a form: it covers the whole window and follows all
// its sides, so it keeps covering it when the window is resized. It attaches
// itself to its form as the window's last child; the window owns and deletes it.

#include <View.h>

class TForm;

class TFormView : public BView
{
public:
	TFormView(TForm* form, const char* name);
	virtual ~TFormView();

	// The form this view belongs to; not owned.
	TForm* Form;
};

#endif  // FORM_VIEW_H
