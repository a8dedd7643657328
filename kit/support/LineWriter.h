#ifndef _LINE_WRITER_H
#define _LINE_WRITER_H

// Writes the process's lines to standard output and standard error from a
// thread of its own, so that no caller ever waits for a reader: a pipe that
// nobody reads, a terminal on hold or a slow disk holds up that thread only.
//
// The lines of both descriptors wait in one queue, so they keep their
// order between the two. The queue takes a line while fewer than its
// capacity's bytes wait; a line that comes while more do is dropped, and
// the next line taken is preceded by one line on standard error that
// counts the lines dropped ("vantarel: 12 trace lines dropped"). A
// descriptor that fails (EPIPE once its reader has gone, ENOSPC) takes
// nothing more, without a word; the writer's thread blocks every signal, so
// a SIGPIPE never ends the process from here.
//
// Standard() is the process's writer on descriptors 1 and 2, made on first
// use and never destroyed. At exit it has a bounded time to write what
// waits (Finish). In a child made by fork(), which has no writer thread, it
// writes each line at once.
//
// Owner: the caller, or nobody for Standard(). Thread: any.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SupportDefs.h>

class LineWriter
{
public:
	enum Stream { kOutput = 0, kError = 1 };

	// Far more than a refresh writes, and what a terminal or a file takes
	// in a moment; about four pipes' worth.
	static constexpr size_t kCapacity = 256 * 1024;
	// How long the process's exit waits for a reader that has stopped.
	static constexpr bigtime_t kExitWait = 500 * 1000;

	// Writes to the descriptors output and error, which the caller keeps
	// open for as long as the writer lives.
	LineWriter(int output, int error, size_t capacity = kCapacity);
	// Leaves whatever still waits unwritten.
	~LineWriter();
	LineWriter(const LineWriter&) = delete;
	LineWriter& operator=(const LineWriter&) = delete;

	static LineWriter& Standard();

	// Queues line (with its newline) for stream, or drops it; never waits
	// for the descriptor.
	void Write(Stream stream, std::string line);
	// Waits up to timeout until every line queued before the call has been
	// written (or dropped by a descriptor that failed); true when it was.
	// Dropped lines counted by then are reported first.
	bool Flush(bigtime_t timeout);
	// Flush, then gives up: what still waits is not written, the count of
	// every line not written goes to standard error when it takes it at
	// once, and later lines are dropped unseen. For the end of the process.
	void Finish(bigtime_t timeout);

private:
	struct Entry
	{
		Stream stream;
		std::string text;
		uint64 droppedBefore;
	};
	// Lines written to one stream with one series of writes.
	struct Batch
	{
		Stream stream = kOutput;
		std::string text;
		std::vector<size_t> ends;  // where each line's text ends
		size_t written = 0;
		uint64 droppedBefore = 0;
	};
	enum Result { kWritten, kFailed, kStopped };

	static void _AtFork(int phase);

	void _Run();
	Batch _TakeBatch();
	Result _WriteBatch(Batch& batch);
	void _Settle(const Batch& batch, Result result);
	void _GiveUp();
	void _QueueDropNote();
	Result _Put(Stream stream, std::string_view text, size_t* written);
	Result _AwaitRoom(int fd);
	void _Wake();
	void _WriteNow(Stream stream, std::string_view text);

	int fDescriptors[2];
	size_t fCapacity;
	int fWakeEvent;
	std::atomic<bool> fEnded[2];

	std::mutex fLock;
	std::condition_variable fWork;
	std::condition_variable fProgress;
	std::deque<Entry> fQueue;
	size_t fQueuedBytes = 0;
	uint64 fDropped = 0;  // since the last line taken
	uint64 fTaken = 0;    // entries queued, ever
	uint64 fDone = 0;     // entries written or given up, ever
	uint64 fLost = 0;     // lines not written once giving up
	bool fStopping = false;
	bool fGivingUp = false;
	bool fGaveUp = false;
	bool fForked = false;

	std::thread fThread;
};

#endif  // _LINE_WRITER_H
