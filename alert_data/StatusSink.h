#ifndef STATUS_SINK_H
#define STATUS_SINK_H

// The status line as the alert data code sees it: each text replaces the
// whole line. The main window shows it in its status text view; tests
// record it.
//
// Owner: the caller. Thread: the thread that runs the alert data calls.

class StatusSink
{
public:
	virtual ~StatusSink() = default;

	// text is plain text, valid only during the call.
	virtual void SetStatus(const char* text) = 0;
};

#endif  // STATUS_SINK_H
