#ifndef _INSTALLED_HEADLESS_H
#define _INSTALLED_HEADLESS_H

// The process's headless display, installed on first use and kept for the
// process: for tests and benchmarks that play the desktop.

#include <HeadlessDisplay.h>

#include <memory>

namespace harness {

inline display::HeadlessDisplay& Display()
{
	static display::HeadlessDisplay* headless = [] {
		auto owned = std::make_unique<display::HeadlessDisplay>();
		display::HeadlessDisplay* raw = owned.get();
		display::Install(std::move(owned));
		return raw;
	}();
	return *headless;
}

}  // namespace harness

#endif  // _INSTALLED_HEADLESS_H
