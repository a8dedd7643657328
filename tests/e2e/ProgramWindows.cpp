/*
 * Questions the X server over a connection of its own, which must have opened (see InitCheck())
 * before a query is made. List() walks the root's children afresh at each call and keeps the
 * viewable ones that carry the program's pid; Popups() and Titled() each filter such a list.
 * Resources are found another way: _ClientBases() picks the program's connections by pid through
 * X-Resource, and ResourceCounts() adds up what they hold.
 */
#include "ProgramWindows.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include "support/XWindowProperties.h"

ProgramWindows::ProgramWindows(const std::string& displayName, pid_t pid)
    : fDisplay(XOpenDisplay(displayName.c_str())), fPid(pid)
{
}

ProgramWindows::~ProgramWindows()
{
	if (fDisplay != nullptr)
		XCloseDisplay(fDisplay);
}

std::vector<ProgramWindows::Window> ProgramWindows::List()
{
	std::vector<Window> windows;
	::Window root = DefaultRootWindow(fDisplay), parent, *children = nullptr;
	unsigned count = 0;
	if (XQueryTree(fDisplay, root, &root, &parent, &children, &count) == 0)
		return windows;
	for (unsigned i = 0; i < count; i++) {
		XWindowAttributes attributes;
		// The attributes are read first, because the map state tested next comes from them; a
		// window that fails a test is skipped and the walk goes on.
		if (XGetWindowAttributes(fDisplay, children[i], &attributes) == 0 ||
		    attributes.map_state != IsViewable || WindowPid(fDisplay, children[i]) != fPid)
			continue;
		Window window;
		window.id = children[i];
		window.title = WindowTitle(fDisplay, children[i]);
		window.popup = attributes.override_redirect;
		::Window child;
		// Translating the window's own 0, 0 gives the origin of its content; attributes.x and y
		// would give the outer corner of its border.
		XTranslateCoordinates(fDisplay, children[i], root, 0, 0, &window.x, &window.y, &child);
		window.width = attributes.width;
		window.height = attributes.height;
		windows.push_back(window);
	}
	if (children != nullptr)
		XFree(children);
	return windows;
}

std::vector<ProgramWindows::Window> ProgramWindows::Popups()
{
	std::vector<Window> popups;
	for (const Window& window : List()) {
		if (window.popup)
			popups.push_back(window);
	}
	return popups;
}

std::vector<ProgramWindows::Window> ProgramWindows::Titled(const std::string& title)
{
	std::vector<Window> titled;
	for (const Window& window : List()) {
		if (!window.popup && window.title == title)
			titled.push_back(window);
	}
	return titled;
}

std::string ProgramWindows::TitleOf(unsigned long window)
{
	return WindowTitle(fDisplay, window);
}

bool ProgramWindows::HasResourceCounts()
{
	int eventBase, errorBase;
	return XResQueryExtension(fDisplay, &eventBase, &errorBase);
}

std::vector<unsigned long> ProgramWindows::_ClientBases()
{
	std::vector<unsigned long> bases;
	// Client 0 stands for every client of the server; the mask asks for their process ids, which
	// are then compared with fPid.
	XResClientIdSpec spec = {0, XRES_CLIENT_ID_PID_MASK};
	long count = 0;
	XResClientIdValue* ids = nullptr;
	if (XResQueryClientIds(fDisplay, 1, &spec, &count, &ids) != Success)
		return bases;
	for (long i = 0; i < count; i++) {
		if (XResGetClientPid(&ids[i]) == fPid)
			bases.push_back(ids[i].spec.client);
	}
	XResClientIdsDestroy(count, ids);
	return bases;
}

int32 ProgramWindows::ClientCount()
{
	// Without the extension the clients cannot be asked for, so 0 means either that or that no
	// connection was found.
	return HasResourceCounts() ? static_cast<int32>(_ClientBases().size()) : 0;
}

std::map<std::string, int64> ProgramWindows::ResourceCounts()
{
	std::map<std::string, int64> counts;
	if (!HasResourceCounts())
		return counts;
	for (unsigned long base : _ClientBases()) {
		int typeCount = 0;
		XResType* types = nullptr;
		// Unlike XResQueryClientIds, this one returns non-zero on success.
		if (XResQueryClientResources(fDisplay, base, &typeCount, &types) == 0)
			continue;
		for (int i = 0; i < typeCount; i++) {
			char* name = XGetAtomName(fDisplay, types[i].resource_type);
			// Adds to what earlier connections gave: 3 pixmaps on one and 4 on another make a
			// single "PIXMAP" entry of 7.
			counts[name != nullptr ? name : "?"] += types[i].count;
			XFree(name);
		}
		XFree(types);
	}
	return counts;
}
