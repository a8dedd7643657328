// x-input: plays the user on an X display, for trying the program under Xvfb
// by hand. Each argument after the display is one step:
//   click:X,Y   move the pointer there and press the left button
//   key:NAME    press a key by its X keysym name (Return, Tab, F10, ...)
//   type:TEXT   type UTF-8 text
//   wait:MS     wait that many milliseconds
//   x-input :99 click:150,95 wait:200 key:Return

#include <cstdio>
#include <cstdlib>
#include <string>

#include <OS.h>

#include "XClient.h"

namespace {

bool play(XClient& client, const std::string& step)
{
	size_t colon = step.find(':');
	std::string verb = step.substr(0, colon);
	std::string value = colon == std::string::npos ? "" : step.substr(colon + 1);
	if (verb == "click") {
		size_t comma = value.find(',');
		if (comma == std::string::npos)
			return false;
		client.MoveMouse(std::atoi(value.c_str()), std::atoi(value.c_str() + comma + 1));
		client.Click(1);
	} else if (verb == "key") {
		client.PressKey(value);
	} else if (verb == "type") {
		client.TypeText(value);
	} else if (verb == "wait") {
		snooze(std::atoll(value.c_str()) * 1000);
	} else {
		return false;
	}
	client.Sync();
	return true;
}

}  // namespace

int main(int argc, char** argv)
{
	if (argc < 3) {
		std::fprintf(stderr,
		             "usage: x-input DISPLAY STEP...  (click:X,Y key:NAME type:TEXT wait:MS)\n");
		return 2;
	}
	XClient client(argv[1]);
	if (client.InitCheck() != B_OK) {
		std::fprintf(stderr, "x-input: cannot open display %s\n", argv[1]);
		return 1;
	}
	for (int i = 2; i < argc; i++) {
		if (!play(client, argv[i])) {
			std::fprintf(stderr, "x-input: cannot play \"%s\"\n", argv[i]);
			return 2;
		}
	}
	return 0;
}
