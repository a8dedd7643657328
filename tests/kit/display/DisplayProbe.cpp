// Opens the process's display as a program does and makes one window, so a
// test can run it with a chosen environment and watch how it ends.

#include <cstdio>
#include <cstring>

#include <DisplayBackend.h>
#include <Message.h>

namespace {

class DropSink final : public display::EventSink
{
public:
	virtual ~DropSink() = default;
	void DisplayEvent(BMessage* event) override { delete event; }
};

}  // namespace

// With --prepare the display is opened in the background first, as a
// program that overlaps its start-up with SDL's does.
int main(int argc, char** argv)
{
	if (argc > 1 && std::strcmp(argv[1], "--prepare") == 0)
		display::Prepare();
	DropSink sink;
	display::WindowSpec spec;
	spec.title = "display probe";
	spec.frame = {10, 10, 50, 40};
	display::Backend& backend = display::Current();
	display::WindowId id = backend.CreateWindow(spec, &sink);
	std::printf("%s\n", backend.Name().c_str());
	backend.DestroyWindow(id);
	return id != 0 ? 0 : 2;
}
