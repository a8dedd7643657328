/*
 * Turns a document type into an ordered list of programs that exist on disk. find_openers gathers
 * names, from browser_programs for a web page and then the desktop opener, and passes each through
 * find_program, which drops those it cannot resolve. Both the BROWSER and the PATH walk cut a view
 * at each colon, so the string behind the view must outlive the loop. Nothing is cached: the
 * environment and the file system are read afresh on each call.
 */
#include "OpenerSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace BPrivate {

namespace {

// The desktop's own opener picks the user's preferred program for a URL or file.
const char kOpener[] = "xdg-open";
const char kWebPageType[] = "text/html";
const char kBlanks[] = " \t";

std::string_view trimmed(std::string_view text)
{
	size_t first = text.find_first_not_of(kBlanks);
	if (first == std::string_view::npos)
		return std::string_view();
	size_t last = text.find_last_not_of(kBlanks);
	return text.substr(first, last - first + 1);
}

// "firefox %s" and "firefox '%s'" name firefox: the placeholder only says
// where the address goes, and it always goes last, as the one argument.
std::string_view without_placeholder(std::string_view entry)
{
	for (std::string_view placeholder : {"%s", "'%s'", "\"%s\""}) {
		// An entry that is nothing but a placeholder stays as it is. The size test also keeps
		// before from being empty, so size() - 1 below cannot wrap round to npos and match a
		// failed search.
		if (entry.size() <= placeholder.size() || !entry.ends_with(placeholder))
			continue;
		std::string_view before = entry.substr(0, entry.size() - placeholder.size());
		// The placeholder must be a word of its own: "firefox %s" leaves "firefox " and gives
		// "firefox", while "firefox%s" is kept whole.
		if (before.find_last_of(kBlanks) == before.size() - 1)
			return trimmed(before);
	}
	return entry;
}

// One word, and either absolute or a bare name: anything else would need a
// shell's word splitting or the current directory.
bool acceptable_program(std::string_view name)
{
	if (name.empty() || name.find_first_of(kBlanks) != std::string_view::npos)
		return false;
	return name.front() == '/' || name.find('/') == std::string_view::npos;
}

bool is_executable_file(const std::string& path)
{
	// Directories usually carry the execute bit too, so access alone would accept them; stat
	// follows symbolic links, so a link to a program counts.
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
	       access(path.c_str(), X_OK) == 0;
}

std::string search_path()
{
	const char* path = std::getenv("PATH");
	if (path != nullptr)
		return path;
	// The first call only asks for the size, which includes the terminating NUL; the resize below
	// takes that NUL off again. A PATH that is set but empty never gets here and yields no
	// directories.
	size_t length = confstr(_CS_PATH, nullptr, 0);
	std::string standard(length, '\0');
	if (length > 0)
		confstr(_CS_PATH, standard.data(), length);
	standard.resize(std::strlen(standard.c_str()));
	return standard;
}

void add_if_found(std::vector<Opener>& openers, const std::string& name)
{
	std::string path = find_program(name);
	if (!path.empty())
		openers.push_back(Opener{name, path});
}

}  // namespace

bool uses_browser_variable(const char* mimeType)
{
	return mimeType != nullptr && std::strcmp(mimeType, kWebPageType) == 0;
}

std::vector<Opener> find_openers(const char* mimeType)
{
	std::vector<Opener> openers;
	if (uses_browser_variable(mimeType)) {
		for (const std::string& name : browser_programs(std::getenv("BROWSER")))
			add_if_found(openers, name);
	}
	add_if_found(openers, kOpener);
	return openers;
}

std::vector<std::string> browser_programs(const char* browser)
{
	std::vector<std::string> programs;
	if (browser == nullptr)
		return programs;
	std::string_view rest(browser);
	while (!rest.empty()) {
		size_t colon = rest.find(':');
		std::string_view entry = without_placeholder(trimmed(rest.substr(0, colon)));
		if (acceptable_program(entry))
			programs.emplace_back(entry);
		// With no colon left, npos + 1 would wrap to 0 and start the same entry again, hence the
		// separate case.
		rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
	}
	return programs;
}

std::string find_program(const std::string& name)
{
	if (!acceptable_program(name))
		return std::string();
	if (name.front() == '/')
		return is_executable_file(name) ? name : std::string();
	std::string path = search_path();
	std::string_view rest(path);
	while (!rest.empty()) {
		size_t colon = rest.find(':');
		std::string_view directory = rest.substr(0, colon);
		// Moves on before the test below, so that skipping a directory cannot repeat it forever.
		rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
		if (directory.empty() || directory.front() != '/')
			continue;
		std::string candidate = std::string(directory) + "/" + name;
		if (is_executable_file(candidate))
			return candidate;
	}
	return std::string();
}

}  // namespace BPrivate
