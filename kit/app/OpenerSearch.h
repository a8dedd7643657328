#ifndef _OPENER_SEARCH_H
#define _OPENER_SEARCH_H

// Private to the app kit: finds the programs the roster may start to open a
// document, the way a shell would find them but without one.
//
// A web page ("text/html") goes first to the programs that BROWSER names, a
// colon-separated list tried from the left, then to xdg-open; every other
// type goes to xdg-open alone. What a BROWSER entry may be:
//   - a program name ("firefox"), looked up along PATH, or an absolute path
//     ("/usr/bin/firefox"); blanks around it are dropped;
//   - either of those followed by the placeholder "%s" (bare or quoted), which
//     is dropped: the address is always the program's one argument anyway.
// An entry with options ("firefox --new-window") or a relative path
// ("bin/firefox") is skipped, since honouring it would mean splitting words
// or depending on the current directory; so is an entry naming no
// executable file.
//
// PATH is searched like execvp does, except that relative entries (the
// empty one stands for the current directory) are skipped: a program
// started from a desktop has no meaningful current directory. Without PATH
// the system's default path is used.
//
// Thread: any, as long as no thread changes the environment meanwhile.

#include <string>
#include <vector>

namespace BPrivate {

struct Opener
{
	std::string name;  // the program as named: its argv[0]
	std::string path;  // the executable file that was found
};

// The programs to try for a type, best first; only those that exist.
std::vector<Opener> find_openers(const char* mimeType);

// Whether find_openers looked at BROWSER for this type.
bool uses_browser_variable(const char* mimeType);

// The program names a BROWSER value stands for, in order, with the entries
// that cannot be taken (see above) left out.
std::vector<std::string> browser_programs(const char* browser);

// The executable file a program name stands for: an absolute path as it is,
// a name without a slash looked up along PATH; "" when there is none.
std::string find_program(const std::string& name);

}  // namespace BPrivate

#endif  // _OPENER_SEARCH_H
