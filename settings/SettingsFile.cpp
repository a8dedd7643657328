#include <SettingsFile.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include <Application.h>
#include <File.h>
#include <Log.h>

#include "AttributeMirror.h"
#include "ReplacementFile.h"

namespace {

const char kVendorPrefix[] = "application/x-vnd.";
const char kAppPrefix[] = "application/";
const char kDefaultName[] = "Settings";
const status_t kFileTooLarge = status_from_errno(EFBIG);

// The folder that an application signature stands for: the part after the
// prefix, with "." (or else the first "-") as the level separator.
status_t FolderFromSignature(std::string* folder)
{
	if (be_app == NULL)
		return B_NO_INIT;
	app_info info;
	status_t status = be_app->GetAppInfo(&info);
	if (status != B_OK)
		return status;

	std::string signature(info.signature, strnlen(info.signature, sizeof(info.signature)));
	if (signature.compare(0, strlen(kVendorPrefix), kVendorPrefix) == 0)
		*folder = signature.substr(strlen(kVendorPrefix));
	else if (signature.compare(0, strlen(kAppPrefix), kAppPrefix) == 0)
		*folder = signature.substr(strlen(kAppPrefix));
	else
		return B_BAD_VALUE;

	size_t dash = folder->find('-');
	if (folder->find('.') != std::string::npos) {
		for (char& c : *folder)
			c = c == '.' ? '/' : c;
	} else if (dash != std::string::npos) {
		(*folder)[dash] = '/';
	}
	return B_OK;
}

}  // namespace

SettingsFile::SettingsFile(const char* name, const char* folder, directory_which which)
    : fStatus(B_OK)
{
	fStatus = _BuildPath(name, folder, which);
}

SettingsFile::~SettingsFile() = default;

status_t SettingsFile::InitCheck() const
{
	return fStatus;
}

status_t SettingsFile::_BuildPath(const char* name, const char* folder, directory_which which)
{
	status_t status = which == static_cast<directory_which>(-1)
	                      ? fPath.SetTo("/")
	                      : find_directory(which, &fPath, false, NULL);
	if (status != B_OK)
		return status;

	std::string signatureFolder;
	if (folder == NULL) {
		status = FolderFromSignature(&signatureFolder);
		if (status != B_OK)
			return status;
		folder = signatureFolder.c_str();
	}

	status = fPath.Append(folder);
	if (status == B_OK)
		status = fPath.Append(name != NULL ? name : kDefaultName);
	if (status != B_OK)
		fPath.Unset();
	return status;
}

status_t SettingsFile::Load()
{
	BFile file(fPath.Path(), B_READ_ONLY);
	status_t status = file.InitCheck();
	if (status != B_OK)
		return status;
	status = file.Lock();
	if (status != B_OK)
		return status;
	status = _ReadData(&file);
	if (status == B_OK)
		status = _ApplyAttributes(&file);
	file.Unlock();
	return status;
}

status_t SettingsFile::_ReadData(BFile* file)
{
	// The size bounds the work of reading before any of it is done.
	off_t size;
	status_t status = file->GetSize(&size);
	if (status == B_OK && size > kMaxFileSize)
		status = kFileTooLarge;
	if (status == B_OK)
		status = Unflatten(file);
	if (status != B_OK)
		MakeEmpty();
	return status;
}

status_t SettingsFile::Save() const
{
	// What Load would refuse is not written either.
	if (FlattenedSize() > kMaxFileSize)
		return kFileTooLarge;

	// The current file is only locked and replaced, never written, so that a
	// failure anywhere leaves it as it was.
	BFile current(fPath.Path(), B_READ_ONLY);
	status_t status = current.InitCheck();
	if (status == B_OK)
		status = current.Lock();
	else if (status == B_ENTRY_NOT_FOUND)
		status = B_OK;
	if (status != B_OK)
		return status;

	// Closing the file drops the lock even should Unlock fail.
	status = _WriteReplacement(current);
	if (current.InitCheck() == B_OK)
		current.Unlock();
	return status;
}

status_t SettingsFile::_WriteReplacement(const BFile& current) const
{
	// The new file has the old one's permissions, which may be private,
	// from the moment it exists.
	std::optional<mode_t> permissions;
	if (current.InitCheck() == B_OK) {
		mode_t old;
		status_t status = current.GetPermissions(&old);
		if (status != B_OK)
			return status;
		permissions = old;
	}

	ReplacementFile::RemoveStale(fPath);
	ReplacementFile replacement;
	AttributeMirror mirror(replacement.File());
	status_t status = replacement.Create(fPath, permissions);
	if (status == B_OK)
		status = Flatten(replacement.File());
	if (status == B_OK)
		status = mirror.Store(*this);
	if (status == B_OK)
		status = replacement.Commit();
	if (status != B_OK || mirror.LeftOut() == 0)
		return status;
	log_error(
	    "settings file %s: %d attribute(s) did not fit on the file system and were left out; "
	    "the file's data holds every value",
	    fPath.Path(), int(mirror.LeftOut()));
	return B_ATTRIBUTES_INCOMPLETE;
}
