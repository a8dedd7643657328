#include "Form1.h"

#include <Font.h>

#include "Form1View.h"

namespace {

const BRect kFrame(13, 40, 741, 646);
const char* const kTitle = "Vantarel 0.06";
const rgb_color kBackgroundColor = {152, 180, 216, 0};
const rgb_color kTextColor = {0, 0, 0, 0};
const float kFontSize = 10.0;

}  // namespace

TForm1::TForm1()
    : TForm(kFrame, kTitle, B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0, B_CURRENT_WORKSPACE,
            false)
{
	FormView = new TForm1View(this, "Form1View");
	FormView->SetViewColor(kBackgroundColor);
	FormView->SetHighColor(kTextColor);
	FormView->SetFont(be_plain_font, B_FONT_ALL);
	FormView->SetFontSize(kFontSize);
	_formInit();
	FormCreate();
}

TForm1::~TForm1()
{
	// Called by name, not through the virtual table: the part of any form
	// derived from this one is already destroyed by now.
	TForm1::FormDestroy();
}

void TForm1::_formInit() {}

void TForm1::FormCreate() {}

void TForm1::FormDestroy() {}
