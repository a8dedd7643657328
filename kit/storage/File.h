#ifndef _FILE_H
#define _FILE_H

// A regular file opened for reading and/or writing, with the node's
// attributes and lock (BNode) and positioned I/O (BPositionIO).
//
// Open modes are B_READ_ONLY, B_WRITE_ONLY or B_READ_WRITE, or-ed with
// B_CREATE_FILE (new files get mode 0666 less the umask, unless the call
// names other permissions), B_ERASE_FILE, B_FAIL_IF_EXISTS and
// B_OPEN_AT_END. Only regular files open: a directory gives
// B_IS_A_DIRECTORY, a FIFO, socket or device B_NOT_A_REGULAR_FILE, at once
// and without waiting for the other end of a FIFO; a missing directory on
// the way gives B_ENTRY_NOT_FOUND.
//
// A BFile owns its descriptor; it is used by one thread at a time.

#include <Node.h>
#include <PositionIO.h>

class BFile : public BNode, public BPositionIO
{
public:
	BFile();
	BFile(const char* path, uint32 openMode);
	// A file this creates gets permissions (less the umask) from the start,
	// so that it is never readable by more users than meant.
	BFile(const char* path, uint32 openMode, mode_t permissions);
	~BFile() override;

	status_t SetTo(const char* path, uint32 openMode);
	status_t SetTo(const char* path, uint32 openMode, mode_t permissions);
	void Unset();

	bool IsReadable() const;
	bool IsWritable() const;

	// Read fills the buffer unless the end of the file comes first; Write
	// writes everything or fails. Both return a count or a negative error.
	ssize_t Read(void* buffer, size_t size) override;
	ssize_t Write(const void* buffer, size_t size) override;
	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;

	// seekMode is SEEK_SET, SEEK_CUR or SEEK_END; returns the new position.
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;
	status_t SetSize(off_t size) override;
	status_t GetSize(off_t* size) const override;

private:
	uint32 fMode;
};

#endif  // _FILE_H
