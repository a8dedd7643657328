#include <DisplayBackend.h>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>

#include <LineWriter.h>
#include <Log.h>

#include "HeadlessDisplay.h"
#include "SdlBackend.h"

namespace display {

namespace {

struct Opened
{
	std::unique_ptr<Backend> backend;
	std::string failure;
};

std::mutex sLock;
// Destroyed by a static destructor at exit, which closes SDL and joins the
// display thread.
std::unique_ptr<Backend> sBackend;
// The default display being opened in the background after Prepare().
std::future<Opened> sOpening;

std::string variable_state(const char* name)
{
	const char* value = std::getenv(name);
	if (value == nullptr || value[0] == '\0')
		return std::string(name) + " is not set";
	return std::string(name) + "=" + value;
}

std::string looked_at()
{
	const char* x11 = std::getenv("DISPLAY");
	const char* wayland = std::getenv("WAYLAND_DISPLAY");
	bool noX11 = x11 == nullptr || x11[0] == '\0';
	bool noWayland = wayland == nullptr || wayland[0] == '\0';
	std::string state = noX11 && noWayland
	                        ? "DISPLAY and WAYLAND_DISPLAY are not set"
	                        : variable_state("DISPLAY") + ", " + variable_state("WAYLAND_DISPLAY");
	if (std::getenv("SDL_VIDEODRIVER") != nullptr)
		state += ", " + variable_state("SDL_VIDEODRIVER");
	return state;
}

// The line must stay one line whatever SDL's text holds.
std::string one_line(std::string text)
{
	for (char& c : text) {
		if (c == '\n' || c == '\r')
			c = ' ';
	}
	return text;
}

// Called from whichever thread opened the first window, so the process ends
// with _exit: static destructors must not run under other live threads.
[[noreturn]] void fail(const std::string& reason)
{
	log_error("cannot open a display (%s)", one_line(reason).c_str());
	LineWriter::Standard().Finish(LineWriter::kExitWait);
	_exit(EXIT_FAILURE);
}

Opened open_default()
{
	const char* choice = std::getenv("VANTAREL_DISPLAY");
	std::string wanted = choice != nullptr ? choice : "";
	if (wanted == "headless")
		return Opened{std::make_unique<HeadlessDisplay>(), ""};
	if (!wanted.empty() && wanted != "sdl")
		return Opened{nullptr, "VANTAREL_DISPLAY=" + wanted + " is neither sdl nor headless"};
	std::string error;
	std::unique_ptr<Backend> backend = SdlBackend::Open(&error);
	if (backend == nullptr)
		return Opened{nullptr, looked_at() + "; SDL said: " + error};
	return Opened{std::move(backend), ""};
}

}  // namespace

Backend& Current()
{
	std::lock_guard<std::mutex> lock(sLock);
	if (sBackend != nullptr)
		return *sBackend;
	Opened opened = sOpening.valid() ? sOpening.get() : open_default();
	if (opened.backend == nullptr)
		fail(opened.failure);
	sBackend = std::move(opened.backend);
	return *sBackend;
}

void Prepare()
{
	std::lock_guard<std::mutex> lock(sLock);
	if (sBackend == nullptr && !sOpening.valid())
		sOpening = std::async(std::launch::async, open_default);
}

std::unique_ptr<Backend> Install(std::unique_ptr<Backend> backend)
{
	std::lock_guard<std::mutex> lock(sLock);
	// A display opened in the background is closed rather than installed.
	if (sOpening.valid())
		sOpening.get();
	std::swap(sBackend, backend);
	return backend;
}

}  // namespace display
