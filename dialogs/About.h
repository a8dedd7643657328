#ifndef ABOUT_H
#define ABOUT_H

// The About window: the credit line and the program's web page address,
// each of which opens the page in the user's web browser when clicked, and
// an OK button that closes the window. It floats above the program's other
// windows and cannot be resized. Each File > About opens one more.
//
// Lifetime: made with new and shown by whoever opens it; it deletes itself
// when it closes. Threads: handlers run in the window's own thread.

#include "BaseControls.h"
#include "Form.h"

class TwAbout : public TForm
{
public:
	TwAbout();
	virtual ~TwAbout();

	virtual void MessageReceived(BMessage* message);

	virtual void FormCreate();
	virtual void FormDestroy();
	virtual void cbOKInvoked();
	virtual void StringView1MouseDown(BPoint where);
	virtual void StringView2MouseDown(BPoint where);
	virtual void StringView2MouseMoved(BPoint where, uint32 transit, const BMessage* dragged);

	TButton<TwAbout>* cbOK;
	TStringView<TwAbout>* StringView1;
	TStringView<TwAbout>* StringView2;

private:
	void _formInit();
	void _OpenHomePage();
};

#endif  // ABOUT_H
