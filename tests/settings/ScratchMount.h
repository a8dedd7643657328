#ifndef SCRATCH_MOUNT_H
#define SCRATCH_MOUNT_H

// A directory on a file system of a chosen kind, for tests of what that kind
// refuses. As root it is a fresh file system mounted for the one test (an
// ext4 image made with mkfs.ext4, with 4 KB blocks and no large-attribute
// inodes, or a tmpfs); otherwise an existing mount of that kind is used when
// there is one. Path() is empty when neither works, and Reason() says why,
// for GTEST_SKIP. Own() tells a fresh file system, whose limits are known,
// from an existing one.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDirectory.h"

extern char** environ;

class ScratchMount
{
public:
	enum Kind { kExt4, kTmpfs };

	explicit ScratchMount(Kind kind) : fMounted(false)
	{
		if (fDirectory.Path().empty())
			fReason = "no temporary directory";
		else if (geteuid() == 0 && (kind == kExt4 ? _MountExt4() : _MountTmpfs()))
			fMounted = true;
		else
			_UseExisting(kind);
		if (!fPath.empty() && !_KeepsAttributes()) {
			fReason = fPath + " keeps no user attributes";
			fPath.clear();
		}
	}

	~ScratchMount()
	{
		if (fMounted)
			umount2(_MountPoint().c_str(), MNT_DETACH);
		if (!fExisting.empty()) {
			std::error_code error;
			std::filesystem::remove_all(fExisting, error);
		}
	}

	ScratchMount(const ScratchMount&) = delete;
	ScratchMount& operator=(const ScratchMount&) = delete;

	const std::string& Path() const { return fPath; }
	const std::string& Reason() const { return fReason; }
	bool Own() const { return fMounted; }

private:
	static constexpr unsigned long kExt4Magic = 0xEF53;
	static constexpr unsigned long kTmpfsMagic = 0x01021994;
	static constexpr off_t kImageSize = 16 << 20;

	std::string _MountPoint() const { return fDirectory / "mnt"; }

	bool _MountExt4()
	{
		std::string image = fDirectory / "ext4.img";
		std::string point = _MountPoint();
		int descriptor = open(image.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
		bool made = descriptor >= 0 && ftruncate(descriptor, kImageSize) == 0;
		if (descriptor >= 0)
			close(descriptor);
		if (!made || mkdir(point.c_str(), 0700) != 0)
			return _Fail("cannot make an image file");
		if (!_Run({"mkfs.ext4", "-q", "-F", "-b", "4096", "-I", "256", "-O",
		           "^has_journal,^ea_inode", "-E", "nodiscard", image}))
			return _Fail("mkfs.ext4 failed or is missing (e2fsprogs)");
		if (!_Run({"mount", "-t", "ext4", "-o", "loop", image, point}))
			return _Fail("cannot mount an ext4 image (no loop device?)");
		fPath = point;
		return true;
	}

	bool _MountTmpfs()
	{
		std::string point = _MountPoint();
		if (mkdir(point.c_str(), 0700) != 0 ||
		    mount("tmpfs", point.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m,mode=0700") != 0)
			return _Fail("cannot mount a tmpfs");
		fPath = point;
		return true;
	}

	// A fresh directory on a mount of the kind that already exists: the
	// temporary directory's own file system, or /dev/shm for tmpfs.
	void _UseExisting(Kind kind)
	{
		unsigned long magic = kind == kExt4 ? kExt4Magic : kTmpfsMagic;
		if (_IsKind(fDirectory.Path(), magic)) {
			fPath = fDirectory.Path();
			return;
		}
		std::string pattern = "/dev/shm/vantarel-scratch-XXXXXX";
		if (kind == kTmpfs && _IsKind("/dev/shm", magic) && mkdtemp(pattern.data()) != NULL) {
			fExisting = fPath = pattern;
			return;
		}
		fReason += (fReason.empty() ? "" : "; ") +
		           std::string(kind == kExt4 ? "no ext4" : "no tmpfs") + " to test on";
	}

	static bool _IsKind(const std::string& path, unsigned long magic)
	{
		struct statfs info;
		return statfs(path.c_str(), &info) == 0 && static_cast<unsigned long>(info.f_type) == magic;
	}

	bool _KeepsAttributes() const
	{
		int result = setxattr(fPath.c_str(), "user.vantarel-probe", "1", 1, 0);
		removexattr(fPath.c_str(), "user.vantarel-probe");
		return result == 0;
	}

	bool _Fail(const char* reason)
	{
		fReason = reason;
		return false;
	}

	// Runs a program with its output thrown away; true when it exits with 0.
	// The system's tools may live in /usr/sbin, outside a user's PATH.
	static bool _Run(const std::vector<std::string>& arguments)
	{
		std::vector<char*> argv;
		for (const std::string& argument : arguments)
			argv.push_back(const_cast<char*>(argument.c_str()));
		argv.push_back(NULL);
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
		posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
		pid_t child;
		int spawned = posix_spawnp(&child, argv[0], &actions, NULL, argv.data(), environ);
		std::string inSbin = "/usr/sbin/" + arguments[0];
		if (spawned == ENOENT)
			spawned = posix_spawn(&child, inSbin.c_str(), &actions, NULL, argv.data(), environ);
		posix_spawn_file_actions_destroy(&actions);
		int status = 0;
		return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
		       WEXITSTATUS(status) == 0;
	}

	TempDirectory fDirectory;
	std::string fPath;
	std::string fExisting;
	std::string fReason;
	bool fMounted;
};

#endif  // SCRATCH_MOUNT_H
