#include <SettingsFile.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <Application.h>
#include <Directory.h>
#include <File.h>

namespace {

const char kVendorPrefix[] = "application/x-vnd.";
const char kAppPrefix[] = "application/";
const char kDefaultName[] = "Settings";
const mode_t kDirectoryMode = 0777;
// Names of replacement files are tried this often before giving up.
const int kTemporaryAttempts = 64;
// Room left in a file name for the replacement file's suffix.
const size_t kMaxTemporaryLeaf = 200;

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

// Creates a new, empty file beside the settings file, under a name that no
// other save of this or another process uses at the same time.
status_t CreateTemporary(const BPath& target, BFile* file, BPath* path)
{
	static std::atomic<uint32> sCounter{0};
	BPath parent;
	status_t status = target.GetParent(&parent);
	if (status != B_OK)
		return status;
	std::string leaf = std::string(target.Leaf()).substr(0, kMaxTemporaryLeaf);

	status = B_FILE_EXISTS;
	for (int attempt = 0; attempt < kTemporaryAttempts && status == B_FILE_EXISTS; attempt++) {
		std::string name = "." + leaf + ".save-" + std::to_string(getpid()) + "-" +
		                   std::to_string(sCounter.fetch_add(1));
		status = path->SetTo(parent.Path(), name.c_str());
		if (status == B_OK)
			status = file->SetTo(path->Path(), B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS);
	}
	return status;
}

// CreateTemporary, making the directories on the way when they are missing.
status_t CreateReplacement(const BPath& target, BFile* file, BPath* path)
{
	status_t status = CreateTemporary(target, file, path);
	if (status != B_ENTRY_NOT_FOUND)
		return status;
	// "No such entry" on creating means a directory on the way is missing.
	BPath parent;
	status = target.GetParent(&parent);
	if (status == B_OK)
		status = create_directory(parent.Path(), kDirectoryMode);
	return status == B_OK ? CreateTemporary(target, file, path) : status;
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

	status = Unflatten(&file);
	if (status == B_OK)
		status = file.RewindAttrs();
	if (status == B_OK)
		status = _ApplyAttributes(&file);
	else
		MakeEmpty();
	file.Unlock();
	return status;
}

status_t SettingsFile::Save() const
{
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
	BFile file;
	BPath path;
	status_t status = CreateReplacement(fPath, &file, &path);
	if (status != B_OK)
		return status;

	// The new file keeps the old one's permissions, which may be private.
	if (current.InitCheck() == B_OK) {
		mode_t permissions;
		status = current.GetPermissions(&permissions);
		if (status == B_OK)
			status = file.SetPermissions(permissions);
	}
	if (status == B_OK)
		status = Flatten(&file);
	if (status == B_OK)
		status = _StoreAttributes(this, &file, "");
	if (status == B_OK)
		status = file.Sync();
	if (status == B_OK && rename(path.Path(), fPath.Path()) != 0)
		status = status_from_errno(errno);
	if (status != B_OK)
		unlink(path.Path());
	return status;
}
