// The replacement file that a save writes: private from its first moment,
// cleared away after a killed save, in private directories.

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "support/Deadlines.h"
#include "support/LockingChild.h"

namespace {

// Sees each file opened in a directory at the moment it is opened, with the
// mode it has then: the opener waits until the watch has looked (fanotify's
// permission events, which need CAP_SYS_ADMIN).
class OpenWatch
{
public:
	struct Seen
	{
		std::string path;
		mode_t mode;
	};

	explicit OpenWatch(const std::string& directory)
	{
		fFanotify = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE);
		if (fFanotify < 0 || pipe2(fStop, O_CLOEXEC) != 0 ||
		    fanotify_mark(fFanotify, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
		                  directory.c_str()) != 0)
			return;
		fThread = std::thread([this] { _Run(); });
	}

	// Stopping lets every opener still waiting go on.
	~OpenWatch()
	{
		if (fThread.joinable()) {
			close(fStop[1]);
			fThread.join();
			close(fStop[0]);
		}
		if (fFanotify >= 0)
			close(fFanotify);
	}

	bool Started() const { return fThread.joinable(); }

	std::vector<Seen> Opened()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fSeen;
	}

private:
	void _Run()
	{
		struct pollfd waits[2] = {{fFanotify, POLLIN, 0}, {fStop[0], POLLIN, 0}};
		alignas(struct fanotify_event_metadata) char buffer[4096];
		while (poll(waits, 2, -1) > 0 && waits[1].revents == 0) {
			ssize_t length = read(fFanotify, buffer, sizeof(buffer));
			auto* event = reinterpret_cast<struct fanotify_event_metadata*>(buffer);
			for (; FAN_EVENT_OK(event, length); event = FAN_EVENT_NEXT(event, length))
				_Answer(*event);
		}
	}

	void _Answer(const struct fanotify_event_metadata& event)
	{
		if (event.fd < 0)
			return;
		struct stat info;
		char path[4096] = {};
		std::string link = "/proc/self/fd/" + std::to_string(event.fd);
		if (fstat(event.fd, &info) == 0 && readlink(link.c_str(), path, sizeof(path) - 1) > 0) {
			std::lock_guard<std::mutex> guard(fLock);
			fSeen.push_back({path, mode_t(info.st_mode & 07777)});
		}
		struct fanotify_response response = {event.fd, FAN_ALLOW};
		ssize_t written = write(fFanotify, &response, sizeof(response));
		(void)written;
		close(event.fd);
	}

	int fFanotify = -1;
	int fStop[2] = {-1, -1};
	std::thread fThread;
	std::mutex fLock;
	std::vector<Seen> fSeen;
};

class SettingsReplacement : public SettingsFixture
{
protected:
	std::string Directory() const { return Config() + "/app"; }

	std::set<std::string> Entries() const
	{
		std::set<std::string> names;
		for (const auto& entry : std::filesystem::directory_iterator(Directory()))
			names.insert(entry.path().filename());
		return names;
	}

	static mode_t ModeOf(const std::string& path)
	{
		struct stat info;
		return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
	}
};

struct ModeCase
{
	mode_t old;  // the settings file's mode before the save
	mode_t umask;
};

const ModeCase kModeCases[] = {{0600, 022}, {0640, 022}, {0644, 077}, {0660, 002}};

TEST_F(SettingsReplacement, TheReplacementNeverAllowsMoreThanTheSettingsFile)
{
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddString("password", "secret"), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);

	for (const ModeCase& c : kModeCases) {
		SCOPED_TRACE(testing::Message() << std::oct << "mode " << c.old << ", umask " << c.umask);
		ASSERT_EQ(chmod(File().c_str(), c.old), 0);
		mode_t savedUmask = umask(c.umask);
		std::vector<OpenWatch::Seen> opened;
		{
			OpenWatch watch(Directory());
			if (!watch.Started()) {
				umask(savedUmask);
				GTEST_SKIP() << "no fanotify permission events here (they need CAP_SYS_ADMIN)";
			}
			auto saved = std::async(std::launch::async, [&] { return settings.Save(); });
			// Should an open never be answered, ending the watch lets it go.
			if (saved.wait_for(std::chrono::microseconds(kThreadDeadline)) !=
			    std::future_status::ready)
				ADD_FAILURE() << "the save waited for the watch";
			else
				EXPECT_EQ(saved.get(), B_OK);
			opened = watch.Opened();
		}
		umask(savedUmask);

		int replacements = 0;
		for (const OpenWatch::Seen& seen : opened) {
			if (seen.path.find("/.prefs.save-") == std::string::npos)
				continue;
			replacements++;
			EXPECT_EQ(seen.mode & ~c.old, 0u) << std::oct << seen.path << " was " << seen.mode;
			if ((c.old & c.umask) == 0) {
				EXPECT_EQ(seen.mode, c.old) << seen.path;
			}
		}
		EXPECT_GE(replacements, 1) << "the replacement was not seen being made";
		EXPECT_EQ(ModeOf(File()), c.old);
	}
}

TEST_F(SettingsReplacement, AFirstSaveGivesANewFilesModeAndPrivateDirectories)
{
	mode_t savedUmask = umask(022);
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("count", 1), B_OK);
	status_t status = settings.Save();
	umask(savedUmask);
	ASSERT_EQ(status, B_OK);
	EXPECT_EQ(ModeOf(File()), 0644u);
	EXPECT_EQ(ModeOf(Directory()), 0700u);
	EXPECT_EQ(ModeOf(Config()), 0700u) << "every level made is private";
}

TEST_F(SettingsReplacement, StaleReplacementsGoAndEverythingElseStays)
{
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("count", 1), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);

	// Left by killed saves: no one holds them.
	const std::set<std::string> stale = {".prefs.save-123456-0", ".prefs.save-1-99"};
	// Not stale, or not ours.
	const std::set<std::string> kept = {
	    ".prefs.save-777-1",  // being written: locked by another process
	    ".other.save-1-1",    // another settings file's
	    ".prefs.save-12x-1", ".prefs.save-1-",      ".prefs.save--1",
	    "prefs.save-1-1",    ".prefs.save-1-1.bak", "prefs"};
	for (const std::set<std::string>* names : {&stale, &kept}) {
		for (const std::string& name : *names) {
			if (name != "prefs")
				std::ofstream(Directory() + "/" + name) << "x";
		}
	}
	// A link of our name points elsewhere; neither it nor its target goes.
	std::string target = fHome / "target";
	std::ofstream(target) << "t";
	ASSERT_EQ(symlink(target.c_str(), (Directory() + "/.prefs.save-5-5").c_str()), 0);
	LockingChild writer;
	ASSERT_EQ(writer.Start(Directory() + "/.prefs.save-777-1"), B_OK);

	ASSERT_EQ(settings.Save(), B_OK);
	std::set<std::string> expected = kept;
	expected.insert(".prefs.save-5-5");
	EXPECT_EQ(Entries(), expected);
	EXPECT_EQ(ModeOf(target) != mode_t(-1), true);

	// Once its writer is gone, the held one is stale too.
	writer.Release();
	ASSERT_EQ(settings.Save(), B_OK);
	expected.erase(".prefs.save-777-1");
	EXPECT_EQ(Entries(), expected);
}

}  // namespace
