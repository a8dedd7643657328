#include <LineWriter.h>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>

#include <OS.h>

namespace {

// One write to a pipe that poll() calls writable takes this much whole
// without blocking.
constexpr size_t kPiece = PIPE_BUF;
// Small lines of one stream are written together up to this size.
constexpr size_t kBatchSize = 64 * 1024;
// How long Finish waits for the thread to let go of the queue.
constexpr bigtime_t kGiveUpWait = 100 * 1000;

LineWriter* sStandard = nullptr;

// What a line counts against the queue's capacity. A line longer than a
// batch counts as one batch: a huge value's line, taken while the queue
// had room, would otherwise hold the queue full until the thread takes it
// and drop the short lines that follow it even when the reader keeps up.
// The queue still holds at most capacity / kBatchSize such lines.
size_t queue_weight(const std::string& line)
{
	return std::min(line.size(), kBatchSize);
}

std::string drop_note(uint64 count)
{
	return std::string(program_invocation_short_name) + ": " + std::to_string(count) +
	       " trace lines dropped\n";
}

// The bytes written, 0 when the write is to be tried again, -1 when the
// descriptor failed.
ssize_t write_piece(int fd, std::string_view text)
{
	ssize_t written = write(fd, text.data(), std::min(text.size(), kPiece));
	if (written < 0 && (errno == EINTR || errno == EAGAIN))
		return 0;
	return written > 0 ? written : -1;
}

template <class Predicate>
bool wait_until(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                bigtime_t timeout, Predicate done)
{
	if (timeout == B_INFINITE_TIMEOUT) {
		condition.wait(lock, done);
		return true;
	}
	return condition.wait_for(lock, std::chrono::microseconds(timeout), done);
}

}  // namespace

LineWriter::LineWriter(int output, int error, size_t capacity)
    : fDescriptors{output, error},
      fCapacity(capacity),
      fWakeEvent(eventfd(0, EFD_CLOEXEC)),
      fEnded{false, false}
{
	fThread = std::thread([this] { _Run(); });
}

LineWriter::~LineWriter()
{
	{
		std::lock_guard<std::mutex> hold(fLock);
		fStopping = true;
	}
	_Wake();
	fThread.join();
	if (fWakeEvent >= 0)
		close(fWakeEvent);
}

LineWriter& LineWriter::Standard()
{
	static std::once_flag sMade;
	std::call_once(sMade, [] {
		sStandard = new LineWriter(STDOUT_FILENO, STDERR_FILENO);
		pthread_atfork([] { _AtFork(0); }, [] { _AtFork(1); }, [] { _AtFork(2); });
		atexit([] { sStandard->Finish(kExitWait); });
	});
	return *sStandard;
}

// A child of fork() gets the queue as it stood but not the thread: what
// waits is the parent's to write, and the child writes its own at once.
void LineWriter::_AtFork(int phase)
{
	if (phase == 0) {
		sStandard->fLock.lock();
		return;
	}
	if (phase == 2) {
		sStandard->fForked = true;
		sStandard->fQueue.clear();
	}
	sStandard->fLock.unlock();
}

void LineWriter::Write(Stream stream, std::string line)
{
	std::unique_lock<std::mutex> lock(fLock);
	if (fForked) {
		lock.unlock();
		_WriteNow(stream, line);
		return;
	}
	if (fGivingUp || fEnded[stream])
		return;
	if (fQueuedBytes >= fCapacity) {
		fDropped++;
		return;
	}
	fQueuedBytes += queue_weight(line);
	fQueue.push_back({stream, std::move(line), fDropped});
	fDropped = 0;
	fTaken++;
	lock.unlock();
	fWork.notify_one();
}

bool LineWriter::Flush(bigtime_t timeout)
{
	std::unique_lock<std::mutex> lock(fLock);
	if (fForked)
		return true;
	_QueueDropNote();
	uint64 target = fTaken;
	return wait_until(fProgress, lock, timeout, [&] { return fDone >= target; });
}

void LineWriter::Finish(bigtime_t timeout)
{
	if (Flush(timeout))
		return;
	{
		std::lock_guard<std::mutex> hold(fLock);
		fGivingUp = true;
	}
	_Wake();
	std::unique_lock<std::mutex> lock(fLock);
	wait_until(fProgress, lock, kGiveUpWait, [&] { return fGaveUp; });
}

// A note of its own for lines dropped after the last one taken.
void LineWriter::_QueueDropNote()
{
	if (fDropped == 0 || fGivingUp)
		return;
	fQueue.push_back({kError, std::string(), fDropped});
	fDropped = 0;
	fTaken++;
	fWork.notify_one();
}

void LineWriter::_Run()
{
	sigset_t all;
	sigfillset(&all);
	pthread_sigmask(SIG_BLOCK, &all, nullptr);
	std::unique_lock<std::mutex> lock(fLock);
	while (!fStopping) {
		if (fGivingUp && !fGaveUp) {
			_GiveUp();
			continue;
		}
		if (fQueue.empty() || fGaveUp) {
			fWork.wait(lock);
			continue;
		}
		Batch batch = _TakeBatch();
		lock.unlock();
		Result result = _WriteBatch(batch);
		lock.lock();
		_Settle(batch, result);
	}
}

// The first line waiting, with the lines of the same stream after it while
// they fit in one batch and no drop comes between.
LineWriter::Batch LineWriter::_TakeBatch()
{
	Batch batch;
	batch.stream = fQueue.front().stream;
	batch.droppedBefore = fQueue.front().droppedBefore;
	do {
		Entry& entry = fQueue.front();
		fQueuedBytes -= queue_weight(entry.text);
		if (batch.ends.empty())
			batch.text = std::move(entry.text);
		else
			batch.text += entry.text;
		batch.ends.push_back(batch.text.size());
		fQueue.pop_front();
	} while (!fQueue.empty() && fQueue.front().stream == batch.stream &&
	         fQueue.front().droppedBefore == 0 &&
	         batch.text.size() + fQueue.front().text.size() <= kBatchSize);
	return batch;
}

// The count of the lines dropped before the batch goes first.
LineWriter::Result LineWriter::_WriteBatch(Batch& batch)
{
	if (batch.droppedBefore > 0 && !fEnded[kError]) {
		size_t written = 0;
		if (_Put(kError, drop_note(batch.droppedBefore), &written) == kStopped)
			return kStopped;
		batch.droppedBefore = 0;
	}
	if (batch.text.empty() || fEnded[batch.stream])
		return kWritten;
	return _Put(batch.stream, batch.text, &batch.written);
}

void LineWriter::_Settle(const Batch& batch, Result result)
{
	if (result == kStopped) {
		// The lines not written whole; a batch without text only carries a
		// count of dropped lines.
		size_t previous = 0;
		for (size_t end : batch.ends) {
			if (end > previous && end > batch.written)
				fLost++;
			previous = end;
		}
		fLost += batch.droppedBefore;
	}
	fDone += batch.ends.size();
	fProgress.notify_all();
}

// Counts what was never written, says so if standard error takes it at
// once, and leaves the rest.
void LineWriter::_GiveUp()
{
	fLost += fDropped;
	for (const Entry& entry : fQueue)
		fLost += entry.droppedBefore + (entry.text.empty() ? 0 : 1);
	fQueue.clear();
	fQueuedBytes = 0;
	fDropped = 0;
	fDone = fTaken;
	if (fLost > 0 && !fEnded[kError]) {
		pollfd room = {fDescriptors[kError], POLLOUT, 0};
		std::string note = drop_note(fLost);
		// A note that does not go out at once is not worth a wait at exit.
		if (poll(&room, 1, 0) == 1 && (room.revents & POLLOUT) != 0) {
			[[maybe_unused]] ssize_t written =
			    write(fDescriptors[kError], note.data(), note.size());
		}
	}
	fGaveUp = true;
	fProgress.notify_all();
}

// Writes text from *written on, in pieces that never block, each once the
// descriptor has room, and counts them in *written; a descriptor that fails
// is ended for good.
LineWriter::Result LineWriter::_Put(Stream stream, std::string_view text, size_t* written)
{
	int fd = fDescriptors[stream];
	while (*written < text.size()) {
		Result room = _AwaitRoom(fd);
		if (room == kStopped)
			return room;
		ssize_t piece = room == kWritten ? write_piece(fd, text.substr(*written)) : -1;
		if (piece < 0) {
			fEnded[stream] = true;
			return kFailed;
		}
		*written += static_cast<size_t>(piece);
	}
	return kWritten;
}

// kWritten once fd may be written (or the write will tell why not).
LineWriter::Result LineWriter::_AwaitRoom(int fd)
{
	pollfd waits[2] = {{fd, POLLOUT, 0}, {fWakeEvent, POLLIN, 0}};
	for (;;) {
		int ready = poll(waits, 2, -1);
		if (ready < 0 && errno == EINTR)
			continue;
		if (ready < 0 || (waits[0].revents & POLLNVAL) != 0)
			return kFailed;
		// The event is never read again: every later wait ends at once.
		return (waits[1].revents & POLLIN) != 0 ? kStopped : kWritten;
	}
}

void LineWriter::_Wake()
{
	uint64_t one = 1;
	if (fWakeEvent >= 0) {
		[[maybe_unused]] ssize_t written = write(fWakeEvent, &one, sizeof one);
	}
	fWork.notify_all();
}

void LineWriter::_WriteNow(Stream stream, std::string_view text)
{
	while (!text.empty()) {
		ssize_t written = write(fDescriptors[stream], text.data(), text.size());
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return;
		text.remove_prefix(static_cast<size_t>(written));
	}
}
