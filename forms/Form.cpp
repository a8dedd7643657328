/*
 * Wraps the platform window so that derived forms can react to it. Each notification goes to
 * BWindow first; showing, hiding, minimizing and zooming then call a matching Form hook, empty
 * here, so a form overrides just what it needs. Closing is decided in QuitRequested, where the
 * main form also passes the request on to the application.
 */
#include "Form.h"

#include <AppDefs.h>
#include <Application.h>
#include <Log.h>

#include "FormColors.h"
#include "FormView.h"

TForm::TForm(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
             uint32 workspaces, bool isMainForm)
    : BWindow(frame, title, look, feel, flags, workspaces), FormView(NULL), IsMainForm(isMainForm)
{
}

TForm::TForm(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspaces,
             bool isMainForm)
    : BWindow(frame, title, type, flags, workspaces), FormView(NULL), IsMainForm(isMainForm)
{
}

TForm::~TForm() {}

void TForm::_SetFormView(TFormView* view, rgb_color color, float fontSize)
{
	FormView = view;
	FormView->SetViewColor(color);
	FormView->SetHighColor(kFormBlack);
	// The font goes before the size: B_FONT_ALL copies the font's own size too, and would undo a
	// size set earlier.
	FormView->SetFont(be_plain_font, B_FONT_ALL);
	FormView->SetFontSize(fontSize);
}

bool TForm::QuitRequested()
{
	// A form never refuses to close; closing the main form ends the program.
	if (IsMainForm) {
		// Posting only queues the request, so B_OK does not mean the application has quit. If
		// posting fails, the error is logged and this window still closes.
		status_t status = be_app->PostMessage(B_QUIT_REQUESTED);
		if (status != B_OK)
			log_error("cannot ask the application to quit: %s", strerror_status(status));
	}
	return true;
}

void TForm::FrameMoved(BPoint where)
{
	BWindow::FrameMoved(where);
}

void TForm::WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces)
{
	BWindow::WorkspacesChanged(oldWorkspaces, newWorkspaces);
}

void TForm::WorkspaceActivated(int32 workspace, bool active)
{
	BWindow::WorkspaceActivated(workspace, active);
}

void TForm::FrameResized(float width, float height)
{
	BWindow::FrameResized(width, height);
}

void TForm::Minimize(bool minimize)
{
	BWindow::Minimize(minimize);
	// Runs for minimizing and restoring alike, and the hook is not told which.
	FormMinimize();
}

void TForm::Zoom(BPoint origin, float width, float height)
{
	BWindow::Zoom(origin, width, height);
	FormZoom();
}

void TForm::ScreenChanged(BRect frame, color_space mode)
{
	BWindow::ScreenChanged(frame, mode);
}

void TForm::MenusBeginning()
{
	BWindow::MenusBeginning();
}

void TForm::MenusEnded()
{
	BWindow::MenusEnded();
}

void TForm::WindowActivated(bool active)
{
	BWindow::WindowActivated(active);
}

void TForm::Show()
{
	BWindow::Show();
	// Runs in the thread that called Show, while the window's own thread may already be running,
	// so an override that touches views must lock the window.
	FormShow();
}

void TForm::Hide()
{
	BWindow::Hide();
	FormHide();
}

void TForm::Activate(bool active)
{
	BWindow::Activate(active);
}

void TForm::FormShow() {}

void TForm::FormHide() {}

void TForm::FormMinimize() {}

void TForm::FormZoom() {}
