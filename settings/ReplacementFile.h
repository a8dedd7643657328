#ifndef REPLACEMENT_FILE_H
#define REPLACEMENT_FILE_H

// The new file that a save writes beside the settings file and then renames
// over it, so that a failure part way leaves the old settings whole.
//
// It is made as ".<name>.save-<pid>-<n>" in the settings file's directory,
// with the permissions the settings file is to have from the first moment,
// and it stays locked for as long as it bears that name. A save killed part
// way leaves an unlocked one behind; RemoveStale, called by the next save,
// removes those and nothing else: not one another save is writing (it is
// locked), not any other file.
//
// Commit flushes the file, renames it over the settings file and flushes the
// directory, so that the rename itself survives a crash. A replacement that
// was not committed is removed when the object goes. Used by one thread.

#include <sys/types.h>

#include <optional>

#include <File.h>
#include <Path.h>

class ReplacementFile
{
public:
	ReplacementFile();
	~ReplacementFile();

	ReplacementFile(const ReplacementFile&) = delete;
	ReplacementFile& operator=(const ReplacementFile&) = delete;

	// Makes the replacement for target, with exactly the given permissions,
	// or without any those of a new file (0666 less the umask). Creates
	// target's directory, and every missing level above it, with mode 0700
	// when it is missing.
	[[nodiscard]] status_t Create(const BPath& target, std::optional<mode_t> permissions);
	BFile* File() { return &fFile; }
	[[nodiscard]] status_t Commit();

	// Removes the replacements of target that a killed save left.
	static void RemoveStale(const BPath& target);

private:
	status_t _CreateIn(const BPath& directory, std::optional<mode_t> permissions);
	status_t _TryName(const BPath& directory, std::optional<mode_t> permissions);
	status_t _SetPermissions(std::optional<mode_t> permissions);

	BFile fFile;
	BPath fPath;
	BPath fTarget;
	bool fCommitted;
};

#endif  // REPLACEMENT_FILE_H
