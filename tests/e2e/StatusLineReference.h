#ifndef STATUS_LINE_REFERENCE_H
#define STATUS_LINE_REFERENCE_H

// What the main window's status line looks like with a given text, drawn
// by the kit itself on a headless display in the test's process: a text
// view made as the main window makes its status line (the field grey, the
// plain font, the text rectangle inset by 4, the text at the left). A test
// compares the program's window on the X server with it, to read what the
// status line says.
//
// Owner: the test. Thread: the test's; the view's window runs its own.

#include <memory>
#include <string>
#include <vector>

#include <SupportDefs.h>

class BTextView;
class BWindow;

namespace harness {
class WindowProbe;
}

class StatusLineReference
{
public:
	// The visible part of the status line in a window of the main window's
	// width: x from 1 to 728, 25 rows.
	static constexpr int32 kLeft = 1;
	static constexpr int32 kWidth = 728;
	static constexpr int32 kHeight = 25;
	static constexpr uint32 kFieldGrey = 0xd8d8d8;

	StatusLineReference();
	~StatusLineReference();

	status_t InitCheck() const { return fStatus; }

	// The status line's pixels as 0xRRGGBB, row by row, kWidth wide.
	std::vector<uint32> Pixels(const std::string& text);
	// How many columns from the left a text covers (where its last
	// non-grey pixel stands, plus one).
	int32 InkWidth(const std::string& text);

private:
	BWindow* fWindow = nullptr;
	BTextView* fView = nullptr;
	std::unique_ptr<harness::WindowProbe> fProbe;
	uint32 fId = 0;
	status_t fStatus = B_NO_INIT;
};

#endif  // STATUS_LINE_REFERENCE_H
