// Writes the fuzzers' seed corpora: real flattened messages for
// fuzz_unflatten, and real saved settings files (data and attributes, in the
// form SettingsInput.h reads) for fuzz_settings_load.
//   fuzz_corpus <directory>   makes <directory>/<target>/<seed>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <Node.h>
#include <SettingsFile.h>

#include "SampleMessage.h"
#include "SettingsInput.h"

namespace {

// The deepest chain allowed, a field at every level.
BMessage DeepChain()
{
	BMessage chain('leaf');
	(void)chain.AddString("name", "bottom");
	for (int depth = 1; depth < BMessage::kMaxNestingDepth; depth++) {
		BMessage outer('node');
		(void)outer.AddInt32("depth", depth);
		(void)outer.AddMessage("m", &chain);
		chain = outer;
	}
	return chain;
}

// Fields of many entries, with indices of two digits; few enough that ext4
// keeps all their attributes.
BMessage Indexed()
{
	BMessage message('LIST');
	for (int i = 0; i < 51; i++)
		(void)message.AddInt32("n", i);
	for (int i = 0; i < 11; i++) {
		BMessage tab('TAB ');
		(void)tab.AddString("title", "tab");
		(void)tab.AddRect("frame", BRect(0, 0, float(i), float(i)));
		(void)message.AddMessage("tab", &tab);
	}
	return message;
}

// Names at the edges of what an attribute name can be.
BMessage OddNames()
{
	BMessage message('ODD ');
	(void)message.AddInt32("", 1);
	(void)message.AddInt32(std::string(250, 'l').c_str(), 2);
	(void)message.AddInt32(std::string(251, 'l').c_str(), 3);
	(void)message.AddString("a:b", "colon");
	(void)message.AddString("a::1", "index");
	(void)message.AddData("empty", B_CHAR_TYPE, "", 0, false);
	(void)message.AddData("blob", B_RAW_TYPE, "\0\1\2", 3);
	return message;
}

// A nested message large enough that its checksum enters the outer one
// through zlib's combining rather than through its bytes.
BMessage LargeNested()
{
	BMessage inner('INNR');
	(void)inner.AddString("text", std::string(4500, 't'));
	BMessage middle('MIDL');
	(void)middle.AddMessage("inner", &inner);
	BMessage message('LRGE');
	(void)message.AddMessage("middle", &middle);
	(void)message.AddInt32("after", 1);
	return message;
}

std::vector<std::pair<std::string, BMessage>> Messages()
{
	return {{"empty", BMessage()},  {"sample", SampleMessage()}, {"deep", DeepChain()},
	        {"indexed", Indexed()}, {"odd-names", OddNames()},   {"large-nested", LargeNested()}};
}

void WriteSeed(const std::string& path, const std::string& bytes)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(bytes.data(), std::streamsize(bytes.size()));
	if (!out) {
		fprintf(stderr, "fuzz_corpus: cannot write %s\n", path.c_str());
		exit(1);
	}
}

// The message saved as a settings file, read back as data and attributes.
SettingsInput Saved(const BMessage& message, const std::string& home)
{
	setenv("XDG_CONFIG_HOME", home.c_str(), 1);
	SettingsFile settings("seed", "fuzz");
	*static_cast<BMessage*>(&settings) = message;
	status_t status = settings.Save();
	if (status != B_OK && status != B_ATTRIBUTES_INCOMPLETE) {
		fprintf(stderr, "fuzz_corpus: cannot save a seed: %s\n", strerror_status(status));
		exit(1);
	}
	std::string path = home + "/fuzz/seed";
	SettingsInput input;
	std::ifstream in(path, std::ios::binary);
	input.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	BNode node(path.c_str());
	char name[B_ATTR_NAME_LENGTH];
	while (node.GetNextAttrName(name) == B_OK) {
		attr_info info;
		if (node.GetAttrInfo(name, &info) != B_OK)
			continue;
		std::string value(size_t(info.size), '\0');
		if (node.ReadAttr(name, info.type, 0, value.data(), value.size()) == info.size)
			input.attributes.push_back({name, info.type, value});
	}
	return input;
}

}  // namespace

int main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: fuzz_corpus <directory>\n");
		return 2;
	}
	// The settings directory must be absolute, or it would not count.
	std::string base = std::filesystem::absolute(argv[1]);
	std::filesystem::create_directories(base + "/fuzz_unflatten");
	std::filesystem::create_directories(base + "/fuzz_settings_load");
	std::string home = base + "/home";
	std::filesystem::create_directories(home);

	for (const auto& [name, message] : Messages()) {
		WriteSeed(base + "/fuzz_unflatten/" + name, Flattened(message));
		SettingsInput saved = Saved(message, home);
		WriteSeed(base + "/fuzz_settings_load/" + name, saved.Compose());
		// The same file with an attribute edited and one that names nothing.
		if (!saved.attributes.empty()) {
			saved.attributes.front().value =
			    std::string(saved.attributes.front().value.size(), 'e');
			saved.attributes.push_back({"missing::07:x", B_INT32_TYPE, std::string(4, '\1')});
			WriteSeed(base + "/fuzz_settings_load/" + name + "-edited", saved.Compose());
		}
	}
	std::error_code error;
	std::filesystem::remove_all(home, error);
	return 0;
}
