// x-screenshot: writes what an X display shows as a PNG file, for looking at
// the program under Xvfb while developing and for tests' failure artefacts.
//   x-screenshot DISPLAY OUTPUT.png [X Y WIDTH HEIGHT]

#include <cstdio>
#include <cstdlib>
#include <string>

#include <Errors.h>
#include <Picture.h>
#include <PngWriter.h>

#include "XClient.h"

int main(int argc, char** argv)
{
	if (argc != 3 && argc != 7) {
		std::fprintf(stderr, "usage: x-screenshot DISPLAY OUTPUT.png [X Y WIDTH HEIGHT]\n");
		return 2;
	}
	XClient client(argv[1]);
	if (client.InitCheck() != B_OK) {
		std::fprintf(stderr, "x-screenshot: cannot open display %s\n", argv[1]);
		return 1;
	}
	int32 x = 0, y = 0, width = client.ScreenWidth(), height = client.ScreenHeight();
	if (argc == 7) {
		x = std::atoi(argv[3]);
		y = std::atoi(argv[4]);
		width = std::atoi(argv[5]);
		height = std::atoi(argv[6]);
	}
	display::Picture picture;
	picture.width = width;
	picture.height = height;
	picture.pixels = client.ScreenImage(x, y, width, height);
	for (uint32& pixel : picture.pixels)
		pixel |= 0xFF000000;
	status_t status = display::write_png(argv[2], picture);
	if (status != B_OK) {
		std::fprintf(stderr, "x-screenshot: cannot write %s: %s\n", argv[2],
		             strerror_status(status));
		return 1;
	}
	return 0;
}
