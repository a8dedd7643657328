/*
 * Takes a snapshot of a process by looking up VmRSS in its status file and counting the entries of
 * its task and fd directories; a file or directory that cannot be opened leaves -1 in its figure,
 * apart from a true 0, and the other figures are still read.
 */
#ifndef PROCESS_USAGE_H
#define PROCESS_USAGE_H

// What a running process holds, read from /proc: its resident memory, its
// threads and its open file descriptors.
//
// Thread: any.

#include <dirent.h>
#include <sys/types.h>

#include <fstream>
#include <string>

#include <SupportDefs.h>

struct ProcessUsage
{
	int64 residentKiB = -1;
	int32 threads = -1;
	int32 descriptors = -1;

	static ProcessUsage Of(pid_t pid)
	{
		std::string base = "/proc/" + std::to_string(pid);
		ProcessUsage usage;
		usage.residentKiB = _Resident(base + "/status");
		usage.threads = _Entries(base + "/task");
		usage.descriptors = _Entries(base + "/fd");
		return usage;
	}

private:
	static int64 _Resident(const std::string& path)
	{
		std::ifstream status(path);
		std::string name;
		while (status >> name) {
			if (name == "VmRSS:") {
				int64 kib = -1;
				status >> kib;
				return kib;
			}
			// Drops the rest of the line, so that the next word read is again the name at the
			// start of a line.
			status.ignore(1 << 20, '\n');
		}
		return -1;
	}

	static int32 _Entries(const std::string& path)
	{
		DIR* directory = opendir(path.c_str());
		if (directory == nullptr)
			return -1;
		int32 count = 0;
		while (struct dirent* entry = readdir(directory)) {
			// Leaves out "." and ".."; threads and descriptors are listed by number.
			if (entry->d_name[0] != '.')
				count++;
		}
		closedir(directory);
		return count;
	}
};

#endif  // PROCESS_USAGE_H
