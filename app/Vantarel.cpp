/*
 * Creates and shows the main form while the application object is being constructed, so before
 * main calls Run.
 */
#include "Vantarel.h"

#include "Form1.h"

const char* APP_SIG = "application/x-vnd.drevik-vantarel";

TVantarel::TVantarel() : BApplication(APP_SIG), Form1(NULL)
{
	Form1 = new TForm1;
	// Set before Show, which starts the window's own thread.
	Form1->IsMainForm = true;
	Form1->Show();
}

TVantarel::~TVantarel() {}

void TVantarel::MessageReceived(BMessage* message)
{
	BApplication::MessageReceived(message);
}

bool TVantarel::QuitRequested()
{
	return true;
}

void TVantarel::Pulse() {}

TForm1* TVantarel::MainForm() const
{
	return Form1;
}
