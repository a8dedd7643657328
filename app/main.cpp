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
	prepare_standard_descriptors();
	// The display opens first, while this is the process's only thread:
	// SDL's start-up reads files a character at a time, twice as fast
	// without stdio's locks. The main window is made and drawn after it.
	display::Current();
	prepare_standard_streams();
	TVantarel application;
	QuitSignals signals{BMessenger(&application)};
	application.Run();
	return 0;
}
