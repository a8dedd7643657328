// xpm-to-png: turns one of the program's XPM icons into the PNG that the
// desktop's icon theme wants, at build time.
//   xpm-to-png INPUT.xpm OUTPUT.png

#include <cstdio>
#include <fstream>
#include <sstream>

#include <PngWriter.h>

#include "XpmReader.h"

int main(int argc, char** argv)
{
	if (argc != 3) {
		std::fprintf(stderr, "usage: xpm-to-png INPUT.xpm OUTPUT.png\n");
		return 2;
	}
	std::ifstream in(argv[1]);
	std::ostringstream text;
	text << in.rdbuf();
	if (!in) {
		std::fprintf(stderr, "xpm-to-png: cannot read %s\n", argv[1]);
		return 1;
	}
	display::Picture frame;
	std::string error;
	if (read_xpm(text.str(), &frame, &error) != B_OK) {
		std::fprintf(stderr, "xpm-to-png: %s: %s\n", argv[1], error.c_str());
		return 1;
	}
	status_t status = display::write_png(argv[2], frame);
	if (status != B_OK) {
		std::fprintf(stderr, "xpm-to-png: cannot write %s: %s\n", argv[2], strerror_status(status));
		return 1;
	}
	return 0;
}
