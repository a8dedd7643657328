// Loads a settings file built from the input (SettingsInput.h): its data and
// the attributes on it. Load must end with a status, never a crash; and
// what a Save of the loaded settings writes, a Load must read back the same.
// Runs in a private XDG_CONFIG_HOME below /dev/shm when that keeps user
// attributes, else below $TMPDIR.

#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <File.h>
#include <SettingsFile.h>

#include "SampleMessage.h"
#include "SettingsInput.h"

namespace {

bool SameEntry(const BMessage& a, const BMessage& b, const char* name, type_code type, int32 index);

std::string gDirectory;
std::string gFile;

std::string ScratchBase()
{
	if (setxattr("/dev/shm", "user.vantarel-probe", "1", 1, 0) == 0) {
		removexattr("/dev/shm", "user.vantarel-probe");
		return "/dev/shm";
	}
	const char* base = getenv("TMPDIR");
	return base != NULL && base[0] == '/' ? base : "/tmp";
}

void RemoveDirectory()
{
	std::error_code error;
	std::filesystem::remove_all(gDirectory, error);
}

void WriteFile(const SettingsInput& input)
{
	unlink(gFile.c_str());
	BFile file(gFile.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	if (file.InitCheck() != B_OK)
		abort();
	for (const SettingsInput::Attribute& attribute : input.attributes) {
		// Names and values the file system refuses are part of the input.
		(void)file.WriteAttr(attribute.name.c_str(), attribute.type, 0, attribute.value.data(),
		                     attribute.value.size());
	}
	if (file.Write(input.data.data(), input.data.size()) != ssize_t(input.data.size()))
		abort();
}

// The same what, fields, types and entries, nested messages compared by
// their content: a level taken out and put back is flattened anew, and a
// fuzzing build takes any checksum, so the bytes of nested entries may
// differ where their content does not.
bool SameContent(const BMessage& a, const BMessage& b)
{
	if (a.what != b.what || a.CountNames(B_ANY_TYPE) != b.CountNames(B_ANY_TYPE))
		return false;
	char* name;
	type_code type;
	int32 count;
	for (int32 i = 0; a.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		type_code otherType;
		int32 otherCount;
		if (b.GetInfo(name, &otherType, &otherCount) != B_OK || otherType != type ||
		    otherCount != count)
			return false;
		for (int32 j = 0; j < count; j++) {
			if (!SameEntry(a, b, name, type, j))
				return false;
		}
	}
	return true;
}

bool SameEntry(const BMessage& a, const BMessage& b, const char* name, type_code type, int32 index)
{
	if (type == B_MESSAGE_TYPE) {
		BMessage nestedA, nestedB;
		return a.FindMessage(name, index, &nestedA) == B_OK &&
		       b.FindMessage(name, index, &nestedB) == B_OK && SameContent(nestedA, nestedB);
	}
	const void* dataA;
	const void* dataB;
	ssize_t sizeA, sizeB;
	return a.FindData(name, type, index, &dataA, &sizeA) == B_OK &&
	       b.FindData(name, type, index, &dataB, &sizeB) == B_OK && sizeA == sizeB &&
	       memcmp(dataA, dataB, size_t(sizeA)) == 0;
}

bool Saved(status_t status)
{
	return status == B_OK || status == B_ATTRIBUTES_INCOMPLETE;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	std::string pattern = ScratchBase() + "/vantarel-fuzz-XXXXXX";
	if (mkdtemp(pattern.data()) == NULL)
		abort();
	gDirectory = pattern;
	gFile = gDirectory + "/f/fuzz";
	std::filesystem::create_directory(gDirectory + "/f");
	setenv("XDG_CONFIG_HOME", gDirectory.c_str(), 1);
	atexit(RemoveDirectory);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	WriteFile(SettingsInput::Parse(data, size));

	SettingsFile settings("fuzz", "f");
	if (settings.InitCheck() != B_OK)
		abort();
	status_t loaded = settings.Load();
	if (loaded != B_OK && loaded != B_ATTRIBUTES_INCOMPLETE)
		return 0;
	// The attributes of a save mirror its data exactly, so they change
	// nothing when they are read back.
	if (!Saved(settings.Save()))
		return 0;
	SettingsFile again("fuzz", "f");
	if (again.Load() != B_OK || !SameContent(again, settings))
		abort();
	return 0;
}
