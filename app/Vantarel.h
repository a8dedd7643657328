#ifndef VANTAREL_H
#define VANTAREL_H

// The application object: registers the program under its signature, builds
// and shows the main form. It lives on main's stack for the whole run.

#include <Application.h>

class TForm1;

extern const char* APP_SIG;

class TVantarel : public BApplication
{
public:
	TVantarel();
	virtual ~TVantarel();

	virtual void MessageReceived(BMessage* message);
	// Agrees at once: the windows still open are not asked first.
	virtual bool QuitRequested();
	virtual void Pulse();

	virtual TForm1* MainForm() const;

private:
	// Not owned: the window deletes itself when it quits.
	TForm1* Form1;
};

#endif  // VANTAREL_H
