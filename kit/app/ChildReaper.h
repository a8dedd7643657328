#ifndef _CHILD_REAPER_H
#define _CHILD_REAPER_H

// Private to the app kit: waits for the programs the roster started, in a
// thread of its own, so that none stays a zombie and no caller blocks. Only
// the children it was given are waited for; other children of the process
// are left to their owners.

#include <sys/types.h>

#include <mutex>
#include <thread>
#include <vector>

namespace BPrivate {

class ChildReaper
{
public:
	static ChildReaper& Default();
	~ChildReaper();

	void Watch(pid_t child);
	// Ends the thread; children still running are left to the system when
	// the process ends. Watch starts it again.
	void Stop();

private:
	struct Child
	{
		pid_t pid;
		int pidfd;
	};

	ChildReaper();
	void _Run();
	void _ReapFinished();
	void _Wake();

	// Held through the whole of Stop and while Watch starts the thread, so a
	// Watch cannot revive the thread that Stop is joining. The thread itself
	// never takes it.
	std::mutex fRunLock;
	std::mutex fMutex;
	std::thread fThread;
	std::vector<Child> fChildren;
	int fWakeFd;
	bool fStopping;
};

}  // namespace BPrivate

#endif  // _CHILD_REAPER_H
