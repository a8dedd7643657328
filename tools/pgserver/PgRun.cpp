// vantarel-pg-run: runs a command against a PostgreSQL of our own that holds
// Snort alerts; scripts/demo uses it to start the program.
//
//   vantarel-pg-run [--data-dir DIR] [--alerts N] [--span INTERVAL] [--reset] -- COMMAND...

#include <cstdio>
#include <cstring>
#include <string>

#include "PgDemo.h"

namespace {

const char* const kUsage =
    "usage: vantarel-pg-run [--data-dir DIR] [--alerts N] [--span INTERVAL] [--reset] "
    "-- COMMAND [ARGUMENT...]\n"
    "  --data-dir DIR   keep the database in DIR (default: a scratch one, removed at the end)\n"
    "  --alerts N       regenerate database \"snort\" with N alerts (100 to 10000000); without\n"
    "                   it, a generation that did not finish is begun again with its size\n"
    "  --span INTERVAL  time the generated alerts cover (default \"7 days\")\n"
    "  --reset          remove DIR and start over\n";

// Takes plain digits only, so a sign, a blank or an empty text fails. At most nine digits reach
// stoll, which therefore cannot overflow. The range is tested last: "99" fails and "100" passes,
// and a number out of range has already been stored in *count.
bool ParseCount(const char* text, int64* count)
{
	if (text == nullptr || text[0] == '\0' || std::strlen(text) > 9 ||
	    std::strspn(text, "0123456789") != std::strlen(text))
		return false;
	*count = std::stoll(text);
	return *count >= 100 && *count <= 10000000;
}

bool ParseArguments(int argc, char** argv, PgDemo::Options* options)
{
	int i = 1;
	for (; i < argc && std::strcmp(argv[i], "--") != 0; i++) {
		std::string option = argv[i];
		// Null when the option is the last argument. The branches that need a value then do not
		// match, and the option ends up in the error branch.
		const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
		if (option == "--reset")
			options->reset = true;
		else if (option == "--data-dir" && value != nullptr && value[0] != '\0') {
			options->dataDirectory = value;
			i++;
		} else if (option == "--span" && value != nullptr) {
			options->span = value;
			i++;
		} else if (option == "--alerts" && ParseCount(value, &options->alerts))
			i++;
		else {
			std::fprintf(stderr, "vantarel-pg-run: bad option or value: %s\n", argv[i]);
			return false;
		}
	}
	// Steps over the "--" itself; what follows belongs to the command, even a word such as
	// "--reset". Without a "--", i is already argc, nothing is added and the empty command makes
	// the parse fail.
	for (i++; i < argc; i++)
		options->command.push_back(argv[i]);
	return !options->command.empty();
}

}  // namespace

int main(int argc, char** argv)
{
	PgDemo::Options options;
	if (!ParseArguments(argc, argv, &options)) {
		std::fputs(kUsage, stderr);
		return 2;
	}
	PgDemo demo(std::move(options));
	return demo.Run();
}
