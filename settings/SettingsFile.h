#ifndef SETTINGS_FILE_H
#define SETTINGS_FILE_H

// A settings message kept in a file below one of the platform's directories.
//
// The object is the message: callers add, find and replace its fields with
// the BMessage calls, Load fills it from the file and Save writes it back.
// The file's data is the flattened message; besides, every entry of every
// field of a plain type is mirrored into an attribute of the file, and on
// loading such an attribute replaces the value the data holds for its entry,
// so that an attribute edited in place takes effect. docs/storage.md gives
// the attribute names, the file's layout and the steps of a save.
//
// The data is the settings and the attributes a mirror of it: when not every
// attribute can be written or read, the data is still saved or loaded whole,
// and the call says so with B_ATTRIBUTES_INCOMPLETE and one line on standard
// error.
//
// Every outcome is a status_t; nothing is thrown and nothing is saved
// implicitly. Load and Save hold the file's node lock while they work, so a
// file locked elsewhere makes them fail with B_BUSY at once. Only a regular
// file is read or replaced: anything else at the path (a FIFO, a device, a
// directory) gives B_NOT_A_REGULAR_FILE or B_IS_A_DIRECTORY at once. One
// thread at a time uses the object; whoever makes it owns it.

#include <sys/types.h>

#include <FindDirectory.h>
#include <Message.h>
#include <Path.h>

class BFile;

class SettingsFile : public BMessage
{
public:
	// The largest file Load reads and Save writes, in bytes; beyond it both
	// refuse with the code whose text is "File too large". It bounds the time
	// any file, however it is made, takes to load or to be refused.
	static constexpr off_t kMaxFileSize = 4 * 1024 * 1024;

	// The file is which's directory (or "/" when which is -1), then folder,
	// then name ("Settings" when NULL). Without a folder it comes from the
	// application's signature, "application/x-vnd.maker-tool" giving
	// "maker/tool", which needs be_app. Nothing is created here.
	SettingsFile(const char* name = NULL, const char* folder = NULL,
	             directory_which which = B_USER_SETTINGS_DIRECTORY);
	~SettingsFile() override;

	// B_OK, or the first failure of construction.
	status_t InitCheck() const;

	// Replaces the message by the file's data, then applies the file's
	// attributes. With no file, or a file locked elsewhere, the message is
	// left as it was; with data that is no message, or too large, it is left
	// empty. When the file's attributes cannot be listed, the message holds
	// the data and Load returns B_ATTRIBUTES_INCOMPLETE.
	[[nodiscard]] status_t Load();

	// Writes the message and its attributes into a new file beside the old
	// one and renames it over the old one, so that a failure part way leaves
	// the previous settings whole. Missing directories are created, private
	// to the user. When the file system has no room for every attribute, the
	// data is saved whole, the attributes that did not fit are left out and
	// Save returns B_ATTRIBUTES_INCOMPLETE.
	[[nodiscard]] status_t Save() const;

private:
	status_t _BuildPath(const char* name, const char* folder, directory_which which);
	status_t _ReadData(BFile* file);
	// Lays the file's attributes, listed from the start, over the message.
	status_t _ApplyAttributes(BFile* file);
	status_t _WriteReplacement(const BFile& current) const;

	status_t fStatus;
	BPath fPath;
};

#endif  // SETTINGS_FILE_H
