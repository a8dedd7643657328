// Prints the address the About window would open, as the program itself
// works it out from where its executable lies. The install test puts a copy
// of this probe beside the installed program.

#include <cstdio>

#include "HomePage.h"

int main()
{
	std::printf("%s\n", HOME_PAGE);
	return 0;
}
