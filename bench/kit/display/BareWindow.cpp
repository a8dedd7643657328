// The baseline for start-up: a bare SDL2 program that shows a 729 x 607
// window filled with (152, 180, 216) through the window surface and waits
// for the close box. With --native-framebuffer it asks SDL for the desktop's
// own framebuffer instead of a GL-backed one, as the program's backend does.

#include <cstdio>
#include <cstring>

#include <SDL.h>

namespace {

int fail(const char* step)
{
	std::fprintf(stderr, "bare_window: %s: %s\n", step, SDL_GetError());
	return 1;
}

bool wait_for_close()
{
	SDL_Event event;
	while (SDL_WaitEvent(&event) != 0) {
		if (event.type == SDL_QUIT)
			return true;
		if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
			return true;
	}
	return false;
}

}  // namespace

int main(int argc, char** argv)
{
	if (argc > 1 && std::strcmp(argv[1], "--native-framebuffer") == 0)
		SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
		return fail("SDL_Init");
	SDL_Window* window = SDL_CreateWindow("bare window", 13, 40, 729, 607, 0);
	if (window == nullptr)
		return fail("SDL_CreateWindow");
	SDL_Surface* surface = SDL_GetWindowSurface(window);
	if (surface == nullptr)
		return fail("SDL_GetWindowSurface");
	SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 152, 180, 216));
	if (SDL_UpdateWindowSurface(window) != 0)
		return fail("SDL_UpdateWindowSurface");
	bool closed = wait_for_close();
	SDL_DestroyWindow(window);
	SDL_Quit();
	return closed ? 0 : fail("SDL_WaitEvent");
}
