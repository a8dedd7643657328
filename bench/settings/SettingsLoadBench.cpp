// How long Load takes over hostile settings files at the size limit: files
// made to cost the most work the format allows (nesting as deep as allowed
// with attributes at every level, as many fields, entries or nested messages
// as fit, as many attributes as the file system keeps, each naming the
// entries that are slowest to reach), and files that are refused (a bad
// entry at the bottom of the deepest chain under checksums that are all
// right, a file over the size limit). An iteration is one Load of the file.
//
// The files live on /dev/shm when it keeps user attributes (a tmpfs keeps far
// more of them than ext4 does), else under $TMPDIR.

#include <benchmark/benchmark.h>

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <File.h>
#include <Message.h>
#include <SettingsFile.h>

#include "support/FlatBytes.h"

namespace {

const size_t kLimit = size_t(SettingsFile::kMaxFileSize);
const int kLevels = BMessage::kMaxNestingDepth;
// The attribute names a file may carry before Linux can no longer list them.
const size_t kNameList = 60 * 1024;

// A settings file of the bench's own, in a directory removed at the end.
class HostileFile
{
public:
	HostileFile()
	{
		std::string pattern = _Base() + "/vantarel-bench-XXXXXX";
		if (mkdtemp(pattern.data()) == NULL)
			abort();
		fDirectory = pattern;
		std::filesystem::create_directory(fDirectory + "/bench");
		setenv("XDG_CONFIG_HOME", fDirectory.c_str(), 1);
	}

	~HostileFile()
	{
		std::error_code error;
		std::filesystem::remove_all(fDirectory, error);
	}

	std::string Path() const { return fDirectory + "/bench/hostile"; }

	// Replaces the file by these bytes, without attributes.
	void WriteData(const std::string& bytes)
	{
		unlink(Path().c_str());
		BFile file(Path().c_str(), B_WRITE_ONLY | B_CREATE_FILE);
		if (file.Write(bytes.data(), bytes.size()) != ssize_t(bytes.size()))
			abort();
		fAttributes = 0;
		fNameBytes = 0;
	}

	// Adds attributes while the file system and the name list take them.
	void AddAttributes(const std::function<std::string(int)>& name, type_code type,
	                   const void* value, size_t size)
	{
		BNode node(Path().c_str());
		for (int i = 0;; i++) {
			std::string attribute = name(i);
			if (attribute.empty() || fNameBytes + attribute.size() + 6 > kNameList)
				return;
			if (node.WriteAttr(attribute.c_str(), type, 0, value, size) < 0)
				return;
			fAttributes++;
			fNameBytes += attribute.size() + 6;
		}
	}

	int Attributes() const { return fAttributes; }

private:
	static std::string _Base()
	{
		if (setxattr("/dev/shm", "user.vantarel-probe", "1", 1, 0) == 0) {
			removexattr("/dev/shm", "user.vantarel-probe");
			return "/dev/shm";
		}
		const char* base = getenv("TMPDIR");
		return base != NULL && base[0] == '/' ? base : "/tmp";
	}

	std::string fDirectory;
	int fAttributes = 0;
	size_t fNameBytes = 0;
};

std::string Flat(const BMessage& message)
{
	std::string bytes(size_t(message.FlattenedSize()), '\0');
	if (message.Flatten(bytes.data(), ssize_t(bytes.size())) != B_OK)
		abort();
	return bytes;
}

// before, the number, then after; appended piece by piece, which g++ 12 does
// not misread as an overlapping copy.
std::string Numbered(const std::string& before, uint64_t number, const char* after = "")
{
	std::string text = before;
	text.append(std::to_string(number)).append(after);
	return text;
}

// "m:" repeated depth times.
std::string Prefix(int depth)
{
	std::string prefix;
	for (int i = 0; i < depth; i++)
		prefix += "m:";
	return prefix;
}

// A chain of levels nested messages below top: each level holds "level"
// and the next one down in "m".
BMessage Chain(BMessage bottom, int levels)
{
	if (bottom.AddInt32("level", levels) != B_OK)
		abort();
	for (int level = levels - 1; level >= 1; level--) {
		BMessage outer;
		if (outer.AddInt32("level", level) != B_OK || outer.AddMessage("m", &bottom) != B_OK)
			abort();
		bottom = outer;
	}
	return bottom;
}

// The deepest chain allowed, its bottom holding "fill", which takes the file
// to the limit.
std::string DeepChain()
{
	BMessage bottom;
	std::string fill(kLimit - 64 * 1024, 'f');
	if (bottom.AddData("fill", B_RAW_TYPE, fill.data(), fill.size()) != B_OK)
		abort();
	BMessage settings;
	BMessage chain = Chain(bottom, kLevels);
	if (settings.AddInt32("level", 0) != B_OK || settings.AddMessage("m", &chain) != B_OK)
		abort();
	return Flat(settings);
}

// A message whose one field, name, holds as many copies of the flattened
// message entry as fit in the limit; *count receives how many.
std::string FilledWithMessages(const char* name, const std::string& entry, uint16 depth,
                               uint32* count)
{
	*count = uint32((kLimit - 128) / (entry.size() + 4));
	std::string bytes = Header(depth, 1);
	FieldHeader(bytes, B_MESSAGE_TYPE, false, name, *count);
	for (uint32 i = 0; i < *count; i++) {
		Put32(bytes, uint32(entry.size()));
		bytes += entry;
	}
	return Seal(std::move(bytes));
}

void LoadOver(benchmark::State& state, const HostileFile& file, status_t expected)
{
	for (auto _ : state) {
		SettingsFile loaded("hostile", "bench");
		status_t status = loaded.Load();
		if (status != expected) {
			state.SkipWithError(strerror_status(status));
			return;
		}
		benchmark::DoNotOptimize(loaded);
	}
	state.counters["file_MiB"] = double(std::filesystem::file_size(file.Path())) / (1 << 20);
	state.counters["attributes"] = file.Attributes();
}

// One attribute at the bottom of the chain: the case that took 31.7 s.
void BM_DeepChainOneAttribute(benchmark::State& state)
{
	HostileFile file;
	file.WriteData(DeepChain());
	int32 value = -1;
	file.AddAttributes([](int i) { return i == 0 ? Prefix(kLevels) + "level" : std::string(); },
	                   B_INT32_TYPE, &value, sizeof(value));
	LoadOver(state, file, B_OK);
}

// An attribute at every level, then as many as fit that reach down the
// chain to name nothing at its bottom.
void BM_DeepChainEveryLevel(benchmark::State& state)
{
	HostileFile file;
	file.WriteData(DeepChain());
	int32 value = -1;
	file.AddAttributes(
	    [](int i) {
		    if (i <= kLevels)
			    return Prefix(i) + "level";
		    return Numbered(Prefix(kLevels) + "missing", uint64_t(i));
	    },
	    B_INT32_TYPE, &value, sizeof(value));
	LoadOver(state, file, B_OK);
}

// As many one-entry fields as fit, and attributes for the last of them,
// which a walk over the fields would reach last.
void BM_ManyFields(benchmark::State& state)
{
	// Each field: a 12-byte header, its name, the entry size and the entry.
	std::vector<std::string> names;
	size_t size = size_t(28);
	while (size + 32 < kLimit) {
		names.push_back(Numbered("f", names.size()));
		size += 12 + names.back().size() + 8;
	}
	std::string bytes = Header(0, uint32(names.size()));
	for (const std::string& name : names) {
		FieldHeader(bytes, B_INT32_TYPE, true, name, 1);
		Put32(bytes, 4);
		Put32(bytes, 7);
	}
	bytes = Seal(std::move(bytes));
	HostileFile file;
	file.WriteData(bytes);
	int32 value = -1;
	file.AddAttributes([&names](int i) { return names[names.size() - 1 - size_t(i)]; },
	                   B_INT32_TYPE, &value, sizeof(value));
	state.counters["fields"] = double(names.size());
	LoadOver(state, file, B_OK);
}

// One field of as many entries as fit (a message holds at most kMaxEntries),
// each named by an attribute while they fit.
void BM_ManyEntries(benchmark::State& state)
{
	const uint32 count = uint32(std::min<size_t>(BMessage::kMaxEntries, (kLimit - 64) / 4));
	std::string bytes = Header(0, 1);
	FieldHeader(bytes, B_INT32_TYPE, true, "n", count);
	Put32(bytes, 4);
	for (uint32 i = 0; i < count; i++)
		Put32(bytes, i);
	bytes = Seal(std::move(bytes));
	HostileFile file;
	file.WriteData(bytes);
	int32 value = -1;
	file.AddAttributes(
	    [count](int i) {
		    char name[32];
		    snprintf(name, sizeof(name), "n::%07u", count - 1 - uint32(i));
		    return std::string(name);
	    },
	    B_INT32_TYPE, &value, sizeof(value));
	state.counters["entries"] = count;
	LoadOver(state, file, B_OK);
}

// As many small nested messages as fit in one field, each reached by an
// attribute while they fit.
void BM_ManyNestedMessages(benchmark::State& state)
{
	BMessage tab;
	if (tab.AddInt32("v", 1) != B_OK)
		abort();
	uint32 count;
	HostileFile file;
	file.WriteData(FilledWithMessages("t", Flat(tab), 1, &count));
	int32 value = -1;
	file.AddAttributes([count](int i) { return Numbered("t::", count - 1 - uint32(i), ":v"); },
	                   B_INT32_TYPE, &value, sizeof(value));
	state.counters["nested"] = count;
	LoadOver(state, file, B_OK);
}

// As many small chains, each as deep as allowed, as fit in one field: too
// small for their checksums to be combined, so each level sums its bytes
// again; attributes reach to the bottom of as many chains as they can.
void BM_ManySmallDeepChains(benchmark::State& state)
{
	uint32 count;
	HostileFile file;
	file.WriteData(FilledWithMessages("c", Flat(Chain(BMessage(), kLevels)), kLevels, &count));
	int32 value = -1;
	std::string bottom(1, ':');
	bottom.append(Prefix(kLevels - 1)).append("level");
	file.AddAttributes(
	    [count, &bottom](int i) { return Numbered("c::", count - 1 - uint32(i), bottom.c_str()); },
	    B_INT32_TYPE, &value, sizeof(value));
	state.counters["chains"] = count;
	LoadOver(state, file, B_OK);
}

// The deepest chain with a string at its bottom that lacks its final NUL,
// under checksums that are right at every level, so that each level is
// checked before the fault is found.
void BM_RefusedAtTheBottom(benchmark::State& state)
{
	BMessage bottom;
	std::string fill(kLimit - 64 * 1024, 'f');
	if (bottom.AddString("text", fill) != B_OK)
		abort();
	BMessage settings;
	BMessage chain = Chain(bottom, kLevels);
	if (settings.AddMessage("m", &chain) != B_OK)
		abort();
	std::string bytes = Flat(settings);
	bytes[bytes.rfind('f') + 1] = 'x';
	// The levels start where their magic is, and the text holds none.
	std::vector<size_t> levels;
	for (size_t at = bytes.find("VMSG"); at != std::string::npos; at = bytes.find("VMSG", at + 1))
		levels.push_back(at);
	for (auto level = levels.rbegin(); level != levels.rend(); ++level)
		SealAt(bytes, *level, Get32(bytes, *level + 8));
	HostileFile file;
	file.WriteData(bytes);
	LoadOver(state, file, B_BAD_DATA);
}

// A file one byte over the limit.
void BM_RefusedForItsSize(benchmark::State& state)
{
	HostileFile file;
	file.WriteData(std::string(kLimit + 1, 'x'));
	LoadOver(state, file, status_from_errno(EFBIG));
}

}  // namespace

BENCHMARK(BM_DeepChainOneAttribute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepChainEveryLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyNestedMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManySmallDeepChains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefusedAtTheBottom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefusedForItsSize)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
