#include <DisplayBackend.h>
#include <Messenger.h>
#include <QuitSignals.h>
#include <StandardStreams.h>

#include "Vantarel.h"

// The program takes nothing from its command line and always ends with 0.
int main()
{
	// Before any thread starts or any file or socket is opened.
	QuitSignals::Block();
	prepare_standard_streams();
	// The display opens while the main window is made, measured and drawn,
	// so that it is ready when the window is shown.
	display::Prepare();
	TVantarel application;
	QuitSignals signals{BMessenger(&application)};
	application.Run();
	return 0;
}
