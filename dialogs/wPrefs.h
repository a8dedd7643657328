#ifndef W_PREFS_H
#define W_PREFS_H

// The Preferences window: four connection fields (the password typed
// hidden), Save and Cancel, and a notice that the window is not wired to
// anything yet. Save does nothing, Cancel closes the window, and nothing
// typed here is read. Each Edit > Preferences opens one more.
//
// Lifetime: made with new and shown by whoever opens it; it deletes itself
// when it closes, with what was typed. Threads: handlers run in the
// window's own thread.

#include "BaseControls.h"
#include "Form.h"

class TwPrefs : public TForm
{
public:
	TwPrefs();
	virtual ~TwPrefs();

	virtual void MessageReceived(BMessage* message);

	virtual void FormCreate();
	virtual void FormDestroy();
	virtual void cbPrefsOKInvoked();
	virtual void cbPrefsCancelInvoked();

	TTextControl<TwPrefs>* tcPrefsServer;
	TTextControl<TwPrefs>* tcPrefsDB;
	TTextControl<TwPrefs>* tcPrefsUser;
	TTextControl<TwPrefs>* tcPrefsPWD;
	TButton<TwPrefs>* cbPrefsOK;
	TButton<TwPrefs>* cbPrefsCancel;
	TStringView<TwPrefs>* StringView1;

private:
	void _formInit();
};

#endif  // W_PREFS_H
