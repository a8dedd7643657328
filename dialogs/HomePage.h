#ifndef HOME_PAGE_H
#define HOME_PAGE_H

// The address that the About window shows and opens, HOME_PAGE: the one set
// when the program was built, or else the program's own help page as a
// file:// address. The help page is found from the executable's own
// location, so the program in the build tree opens the build tree's copy and
// an installed program opens the installed one, whatever prefix it was
// installed into.
//
// Thread: any; the address is worked out once, on first use.

#include <string>

// Never NULL; lives as long as the process.
const char* home_page();

// The address of the help page for an executable at this absolute path;
// the path is percent-encoded, so blanks and '#' survive.
std::string help_page_beside(const std::string& executable);

// A file:// address for an absolute path.
std::string file_address(const std::string& path);

#define HOME_PAGE (home_page())

#endif  // HOME_PAGE_H
