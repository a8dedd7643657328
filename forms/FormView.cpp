/*
 * Takes its size from the form's bounds, so the form's BWindow part must already be constructed.
 */
#include "FormView.h"

#include "Form.h"

TFormView::TFormView(TForm* form, const char* name)
    : BView(form->Bounds(), name, B_FOLLOW_ALL_SIDES,
            B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
      Form(form)
{
	form->AddChild(this, NULL);
}

TFormView::~TFormView() {}
