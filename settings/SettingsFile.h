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
// the attribute names and the file's layout.
//
// Every outcome is a status_t; nothing is thrown and nothing is saved
// implicitly. Load and Save hold the file's node lock while they work, so a
// file locked elsewhere makes them fail with B_BUSY at once. One thread at a
// time uses the object; whoever makes it owns it.

#include <FindDirectory.h>
#include <Message.h>
#include <Path.h>
#include <fs_attr.h>

class BFile;

class SettingsFile : public BMessage
{
public:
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
	// left as it was; with data that is no message it is left empty.
	[[nodiscard]] status_t Load();

	// Writes the message and its attributes into a new file beside the old
	// one and renames it over the old one, so that a failure part way leaves
	// the previous settings whole. Missing directories are created.
	[[nodiscard]] status_t Save() const;

private:
	status_t _BuildPath(const char* name, const char* folder, directory_which which);
	status_t _WriteReplacement(const BFile& current) const;

	// Whether fields of the type are mirrored into attributes.
	static bool _IsMirrored(type_code type);
	static status_t _StoreAttributes(const BMessage* message, BFile* file, const char* prefix);
	static status_t _StoreField(const BMessage* message, BFile* file, const char* prefix,
	                            const char* name, type_code type, int32 count);
	// Lays the file's attributes, listed from the start, over the message.
	status_t _ApplyAttributes(BFile* file);
	static status_t _ExtractAttribute(BMessage* message, BFile* file, const char* attribute,
	                                  char* rest, attr_info* info);
	static status_t _ExtractIndexed(BMessage* message, BFile* file, const char* attribute,
	                                const char* field, char* text, attr_info* info);
	// Applies the attribute to entry index of the nested message field.
	static status_t _ExtractNested(BMessage* message, BFile* file, const char* attribute,
	                               const char* field, int32 index, char* rest, attr_info* info);
	static status_t _ReplaceFromAttribute(BMessage* message, BFile* file, const char* attribute,
	                                      const char* field, int32 index, const attr_info* info);

	status_t fStatus;
	BPath fPath;
};

#endif  // SETTINGS_FILE_H
