#ifndef FORM_H
#define FORM_H

// The base of every window of the program. A form is a window that fills
// itself with one background view (TFormView) and turns the platform's window
// notifications into a few hooks that form classes may override.
//
// Lifetime: whoever opens a form makes it with new and calls Show(); the form
// deletes itself when it quits, so nobody keeps a pointer to delete it.
// Threads: the constructor runs in the creating thread; the hooks the platform
// calls run in the window's own thread with the window locked.

#include <Window.h>

#include "FormBackground.h"
#include "FormWindow.h"

class TFormView;

class TForm : public BWindow
{
public:
	TForm(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
	      uint32 workspaces, bool isMainForm);
	TForm(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspaces,
	      bool isMainForm);
	// How every form of the program is made: its window, not yet the main
	// form, filled with its background view. The form's own constructor
	// then builds its controls (_formInit) and runs FormCreate.
	template <class View>
	TForm(const FormWindow& window, const FormBackground<View>& background)
	    : TForm(window.frame, window.title, window.look, window.feel, window.flags,
	            B_CURRENT_WORKSPACE, false)
	{
		_SetFormView(new View(this, background.name), background.color, background.fontSize);
	}
	virtual ~TForm();

	// Platform hooks. QuitRequested always agrees; on the main form it also
	// asks the application to quit. The others pass straight to BWindow.
	virtual bool QuitRequested();
	virtual void FrameMoved(BPoint where);
	virtual void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces);
	virtual void WorkspaceActivated(int32 workspace, bool active);
	virtual void FrameResized(float width, float height);
	virtual void Minimize(bool minimize);
	virtual void Zoom(BPoint origin, float width, float height);
	// Keeps the platform's computing Zoom() callable on forms.
	using BWindow::Zoom;
	virtual void ScreenChanged(BRect frame, color_space mode);
	virtual void MenusBeginning();
	virtual void MenusEnded();
	virtual void WindowActivated(bool active);
	virtual void Show();
	virtual void Hide();

	// Operations the form base adds.
	virtual void Activate(bool active);
	virtual void FormShow();
	virtual void FormHide();
	virtual void FormMinimize();
	virtual void FormZoom();

	// The background view; null until the derived form's constructor makes it.
	// The view is a child of the window, which deletes it.
	TFormView* FormView;
	// Set by the application on its main form only: a quit request to this
	// window then also asks the application to quit.
	bool IsMainForm;

private:
	void _SetFormView(TFormView* view, rgb_color color, float fontSize);
};

#endif  // FORM_H
