// Loads a settings file built from the input: its data is either the input's
// bytes or a sample message, and it carries attributes of random names,
// types and values. Load, and a Save and Load of what came out, must end with
// a status, never a crash. Runs in a private XDG_CONFIG_HOME below $TMPDIR.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include <File.h>
#include <SettingsFile.h>

#include "SampleMessage.h"

namespace {

std::string gDirectory;
std::string gFile;

// Pieces of the names the sample's attributes have, so that random names
// often reach an entry.
const char* const kNamePieces[] = {
    "count", "recent",    "window",     "frame", "inner", "deep", "tab", "title",
    "mime",  "raw",       ":",          "::",    "0",     "00",   "01",  "10",
    "-1",    "999999999", "1000000000", "x",     "",      "has"};

const type_code kTypes[] = {
    B_BOOL_TYPE,      B_CHAR_TYPE,   B_INT8_TYPE,    B_INT16_TYPE,   B_INT32_TYPE, B_INT64_TYPE,
    B_UINT8_TYPE,     B_UINT16_TYPE, B_UINT32_TYPE,  B_UINT64_TYPE,  B_FLOAT_TYPE, B_DOUBLE_TYPE,
    B_OFF_T_TYPE,     B_SIZE_T_TYPE, B_SSIZE_T_TYPE, B_TIME_TYPE,    B_POINT_TYPE, B_RECT_TYPE,
    B_RGB_COLOR_TYPE, B_STRING_TYPE, B_MIME_TYPE,    B_MESSAGE_TYPE, B_RAW_TYPE,   B_POINTER_TYPE};

void RemoveDirectory()
{
	std::error_code error;
	std::filesystem::remove_all(gDirectory, error);
}

std::string AttributeName(FuzzedDataProvider& input)
{
	if (input.ConsumeBool())
		return input.ConsumeRandomLengthString(300);
	std::string name;
	int pieces = input.ConsumeIntegralInRange(1, 8);
	for (int i = 0; i < pieces; i++)
		name += input.PickValueInArray(kNamePieces);
	return name;
}

void WriteFile(FuzzedDataProvider& input)
{
	unlink(gFile.c_str());
	BFile file(gFile.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	if (file.InitCheck() != B_OK)
		abort();

	int attributes = input.ConsumeIntegralInRange(0, 24);
	for (int i = 0; i < attributes; i++) {
		std::string name = AttributeName(input);
		type_code type =
		    input.ConsumeBool() ? input.PickValueInArray(kTypes) : input.ConsumeIntegral<uint32>();
		std::string value = input.ConsumeRandomLengthString(input.ConsumeBool() ? 16 : 5000);
		// Names the file system refuses are part of the input, not a fault.
		(void)file.WriteAttr(name.c_str(), type, 0, value.data(), value.size());
	}

	static const std::string kSample = Flattened(SampleMessage());
	std::string data = input.ConsumeBool() ? kSample : input.ConsumeRemainingBytesAsString();
	if (file.Write(data.data(), data.size()) != static_cast<ssize_t>(data.size()))
		abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	const char* base = getenv("TMPDIR");
	std::string pattern =
	    std::string(base != NULL && base[0] == '/' ? base : "/tmp") + "/vantarel-fuzz-XXXXXX";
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
	FuzzedDataProvider input(data, size);
	WriteFile(input);

	SettingsFile settings("fuzz", "f");
	if (settings.InitCheck() != B_OK)
		abort();
	if (settings.Load() == B_OK && settings.Save() == B_OK) {
		SettingsFile again("fuzz", "f");
		(void)again.Load();
	}
	return 0;
}
