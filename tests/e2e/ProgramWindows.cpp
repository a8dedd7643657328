#include "ProgramWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

namespace {

pid_t pid_of(Display* display, ::Window window)
{
	Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
	Atom type;
	int format;
	unsigned long count, after;
	unsigned char* data = nullptr;
	pid_t pid = -1;
	if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
	                       &count, &after, &data) == Success &&
	    data != nullptr && count == 1)
		pid = static_cast<pid_t>(*reinterpret_cast<long*>(data));
	if (data != nullptr)
		XFree(data);
	return pid;
}

std::string title_of(Display* display, ::Window window)
{
	Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
	Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
	Atom type;
	int format;
	unsigned long count, after;
	unsigned char* data = nullptr;
	std::string title;
	if (XGetWindowProperty(display, window, netName, 0, 1 << 20, False, utf8, &type, &format, &count,
	                       &after, &data) == Success &&
	    data != nullptr)
		title.assign(reinterpret_cast<char*>(data), count);
	if (data != nullptr)
		XFree(data);
	return title;
}

}  // namespace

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
		if (XGetWindowAttributes(fDisplay, children[i], &attributes) == 0 ||
		    attributes.map_state != IsViewable || pid_of(fDisplay, children[i]) != fPid)
			continue;
		Window window;
		window.id = children[i];
		window.title = title_of(fDisplay, children[i]);
		window.popup = attributes.override_redirect;
		::Window child;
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
	return title_of(fDisplay, window);
}

bool ProgramWindows::HasResourceCounts()
{
	int eventBase, errorBase;
	return XResQueryExtension(fDisplay, &eventBase, &errorBase);
}

std::vector<unsigned long> ProgramWindows::_ClientBases()
{
	std::vector<unsigned long> bases;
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
			counts[name != nullptr ? name : "?"] += types[i].count;
			XFree(name);
		}
		XFree(types);
	}
	return counts;
}
