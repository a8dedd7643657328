#ifndef SERVER_WAIT_FILTER_H
#define SERVER_WAIT_FILTER_H

// Takes the server's waits out of a record of status texts. On a loaded
// machine any query may keep its caller waiting past the status line's
// patience, which shows "Waiting for the server (...)" and then, once the
// answer comes, the text it covered again. A test that checks the order of
// a refresh's texts would then fail for the machine's load, not for the
// program: it records through this filter, and a test of the waits
// themselves asks for them to be kept.

#include <string>

class ServerWaitFilter
{
public:
	static bool IsWait(const std::string& text)
	{
		return text.rfind("Waiting for the server (", 0) == 0;
	}

	// Whether text belongs in the record: not a wait, nor the text that a
	// wait covered shown again.
	bool Keeps(const std::string& text)
	{
		if (fKeepWaits)
			return true;
		if (IsWait(text)) {
			fAfterWait = true;
			return false;
		}
		bool shownAgain = fAfterWait && text == fLastKept;
		fAfterWait = false;
		if (shownAgain)
			return false;
		fLastKept = text;
		return true;
	}

	void KeepWaits() { fKeepWaits = true; }

private:
	bool fKeepWaits = false;
	bool fAfterWait = false;
	std::string fLastKept;
};

#endif  // SERVER_WAIT_FILTER_H
