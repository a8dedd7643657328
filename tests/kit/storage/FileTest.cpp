/*
 * Opens BFile on real paths and compares its status, position and effect on the disk with what was
 * asked. Several tests walk a table of cases and give each case a path of its own, so that one
 * cannot disturb the next. The fixture's helpers write and read through standard streams, which
 * keeps the checks independent of the class under test.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <File.h>

#include "support/Deadlines.h"
#include "support/TempDirectory.h"

namespace {

class File : public testing::Test
{
protected:
	void WriteText(const std::string& path, const std::string& text)
	{
		std::ofstream(path, std::ios::binary) << text;
	}

	// A missing file also reads as an empty string, so a test that cares about the difference has
	// to ask stat.
	std::string ReadText(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}

	TempDirectory fDirectory;
};

// One way of opening and what must come of it. exists says whether a file with the text "old" is
// there beforehand; a NULL in after means that there must be no file afterwards.
struct ModeCase
{
	uint32 mode;
	bool exists;
	status_t status;
	bool readable;
	bool writable;
	const char* after;  // the file's text once the open is done
};

// A refused open must leave the disk alone: the existing file still reads "old" and a missing one
// is not created. Only the row with B_ERASE_FILE turns "old" into an empty file.
const ModeCase kModeCases[] = {
    {B_READ_ONLY, true, B_OK, true, false, "old"},
    {B_READ_ONLY, false, B_ENTRY_NOT_FOUND, false, false, NULL},
    {B_WRITE_ONLY, true, B_OK, false, true, "old"},
    {B_READ_WRITE, true, B_OK, true, true, "old"},
    {B_READ_WRITE | B_CREATE_FILE, false, B_OK, true, true, ""},
    {B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE, true, B_OK, true, true, ""},
    {B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, true, B_FILE_EXISTS, false, false, "old"},
    {B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, false, B_OK, true, true, ""},
    {0x0003, true, B_BAD_VALUE, false, false, "old"},
    {B_READ_ONLY | 0x8000, true, B_BAD_VALUE, false, false, "old"},
};

TEST_F(File, OpenModesDoWhatTheySay)
{
	int n = 0;
	for (const ModeCase& c : kModeCases) {
		// The names run f0, f1 and so on, so a file created by one row is not found by the next.
		std::string name = "f";
		name += std::to_string(n++);
		std::string path = fDirectory / name;
		if (c.exists)
			WriteText(path, "old");
		BFile file(path.c_str(), c.mode);
		EXPECT_EQ(file.InitCheck(), c.status) << path;
		EXPECT_EQ(file.IsReadable(), c.readable) << path;
		EXPECT_EQ(file.IsWritable(), c.writable) << path;
		struct stat info;
		if (c.after == NULL)
			EXPECT_NE(stat(path.c_str(), &info), 0) << path;
		else
			EXPECT_EQ(ReadText(path), c.after) << path;
	}
}

TEST_F(File, DirectoriesAndMissingDirectoriesAreRefused)
{
	EXPECT_EQ(BFile(fDirectory.Path().c_str(), B_READ_ONLY).InitCheck(), B_IS_A_DIRECTORY);
	std::string deep = fDirectory / "missing/file";
	// B_CREATE_FILE makes the file but not the directory above it.
	EXPECT_EQ(BFile(deep.c_str(), B_READ_WRITE | B_CREATE_FILE).InitCheck(), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BFile(NULL, B_READ_ONLY).InitCheck(), B_BAD_VALUE);
}

// Makes a listening Unix socket at path; the descriptor is closed by the caller.
int MakeSocket(const std::string& path)
{
	int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	struct sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	// A path as long as the array is refused too, because the copy below includes the closing
	// zero: with 108 bytes, 107 characters fit.
	if (descriptor < 0 || path.size() >= sizeof(address.sun_path))
		return -1;
	memcpy(address.sun_path, path.c_str(), path.size() + 1);
	if (bind(descriptor, reinterpret_cast<struct sockaddr*>(&address), sizeof(address)) != 0) {
		close(descriptor);
		return -1;
	}
	return descriptor;
}

struct SpecialCase
{
	const char* what;
	uint32 mode;
};

// Every way of opening: a FIFO would wait for its other end in each of them.
const SpecialCase kSpecialCases[] = {
    {"read", B_READ_ONLY},
    {"write", B_WRITE_ONLY},
    {"read and write", B_READ_WRITE},
    {"create and erase", B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE},
};

TEST_F(File, NodesThatAreNoRegularFileAreRefusedAtOnce)
{
	std::string fifo = fDirectory / "fifo";
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	std::string device = fDirectory / "device";
	// A link to the device gives a character device inside the test's directory without the rights
	// needed to make one.
	ASSERT_EQ(symlink("/dev/null", device.c_str()), 0);
	std::string unixSocket = fDirectory / "socket";
	int listening = MakeSocket(unixSocket);
	ASSERT_GE(listening, 0);

	for (const SpecialCase& c : kSpecialCases) {
		for (const std::string& path : {fifo, device, unixSocket}) {
			SCOPED_TRACE(path + ", " + c.what);
			// Should the open wait after all, opening the FIFO's other end
			// lets it go and the test fails instead of hanging.
			auto opened = std::async(std::launch::async,
			                         [&] { return BFile(path.c_str(), c.mode).InitCheck(); });
			if (opened.wait_for(std::chrono::microseconds(kThreadDeadline)) !=
			    std::future_status::ready) {
				// Opening the FIFO for both reading and writing does not wait on Linux and
				// supplies whichever end the stuck open needs. It must stay open until that open
				// has returned.
				int release = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
				opened.wait();
				close(release);
				ADD_FAILURE() << "the open waited";
				continue;
			}
			EXPECT_EQ(opened.get(), B_NOT_A_REGULAR_FILE);
		}
	}
	close(listening);
	EXPECT_STREQ(strerror_status(B_NOT_A_REGULAR_FILE), "Not a regular file");
}

// created is asked without the bits set in umask: 0666 under 022 gives 0644, and 0644 under 077
// gives 0600.
struct PermissionCase
{
	mode_t asked;
	mode_t umask;
	mode_t created;
};

const PermissionCase kPermissionCases[] = {
    {0600, 022, 0600},
    {0640, 022, 0640},
    {0666, 022, 0644},
    {0644, 077, 0600},
};

TEST_F(File, NewFilesGetTheAskedPermissionsLessTheUmask)
{
	int n = 0;
	for (const PermissionCase& c : kPermissionCases) {
		std::string name = "p";
		name += std::to_string(n++);
		std::string path = fDirectory / name;
		// The umask belongs to the whole process, so it is put back right after the open, before a
		// failed ASSERT could leave the test.
		mode_t saved = umask(c.umask);
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, c.asked);
		umask(saved);
		ASSERT_EQ(file.InitCheck(), B_OK) << path;
		struct stat info;
		ASSERT_EQ(stat(path.c_str(), &info), 0);
		// 07777 keeps the permission bits and drops the file type, which st_mode holds as well.
		EXPECT_EQ(info.st_mode & 07777, c.created) << std::oct << c.asked << " under " << c.umask;
	}
	// An existing file keeps its own.
	std::string existing = fDirectory / "p0";
	// p0 was created with 0600 by the first row, so the 0666 asked for here must have no effect.
	BFile reopened(existing.c_str(), B_READ_WRITE | B_CREATE_FILE, 0666);
	struct stat info;
	ASSERT_EQ(stat(existing.c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(File, ReadWriteAndSeekMoveOneSharedPosition)
{
	std::string path = fDirectory / "data";
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	EXPECT_EQ(file.Write("hello world", 11), 11);
	EXPECT_EQ(file.Position(), 11);
	EXPECT_EQ(file.Seek(6, SEEK_SET), 6);
	char buffer[16] = {};
	// 16 bytes are asked for, but only 5 remain after position 6. The zeroed buffer ends the
	// string.
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 5);
	EXPECT_STREQ(buffer, "world");
	// Five back from the end at 11 is 6. WriteAt and ReadAt take their own offset, so the position
	// is still 6 after them.
	EXPECT_EQ(file.Seek(-5, SEEK_END), 6);
	EXPECT_EQ(file.WriteAt(0, "HELLO", 5), 5);
	EXPECT_EQ(file.Position(), 6);
	EXPECT_EQ(file.ReadAt(0, buffer, 5), 5);
	EXPECT_EQ(std::string(buffer, 5), "HELLO");
	EXPECT_EQ(file.Seek(0, 42), B_BAD_VALUE);
	EXPECT_EQ(file.ReadAt(-1, buffer, 1), B_BAD_VALUE);

	off_t size = 0;
	// Cuts "HELLO world" down to "HELL".
	EXPECT_EQ(file.SetSize(4), B_OK);
	EXPECT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 4);
	file.Unset();
	EXPECT_EQ(ReadText(path), "HELL");
}

TEST_F(File, AFileOpenedForReadingCannotWrite)
{
	std::string path = fDirectory / "ro";
	WriteText(path, "keep");
	BFile file(path.c_str(), B_READ_ONLY);
	ASSERT_EQ(file.InitCheck(), B_OK);
	// Both ways of writing are tried, the one at the position and the one at an offset; a negative
	// result is an error.
	EXPECT_LT(file.Write("x", 1), 0);
	EXPECT_LT(file.WriteAt(0, "x", 1), 0);
	EXPECT_EQ(ReadText(path), "keep");
}

TEST_F(File, OpenAtEndAppends)
{
	std::string path = fDirectory / "log";
	WriteText(path, "one ");
	BFile file(path.c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
	ASSERT_EQ(file.InitCheck(), B_OK);
	// Nothing seeks here: the open itself must have put the position at 4, behind "one ".
	EXPECT_EQ(file.Write("two", 3), 3);
	file.Unset();
	EXPECT_EQ(ReadText(path), "one two");
}

TEST_F(File, AnUnopenedFileRefusesIO)
{
	// Built without a path, so InitCheck and each call below must answer B_NO_INIT.
	BFile file;
	char byte;
	off_t size;
	EXPECT_EQ(file.InitCheck(), B_NO_INIT);
	EXPECT_EQ(file.Read(&byte, 1), B_NO_INIT);
	EXPECT_EQ(file.Write(&byte, 1), B_NO_INIT);
	EXPECT_EQ(file.Seek(0, SEEK_SET), B_NO_INIT);
	EXPECT_EQ(file.GetSize(&size), B_NO_INIT);
}

}  // namespace
