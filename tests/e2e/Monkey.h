#ifndef MONKEY_H
#define MONKEY_H

// A user gone wild, and repeatable: clicks, double clicks, drags, wheel
// turns, keys and text in every control, menu and window of the program,
// drawn from a seeded generator so that a seed plays the same actions
// again. The pointer stays mostly on the program's windows.
//
// It never chooses what ends the program by the user's will: the main
// window's close box and File > Quit. While a menu is open it only moves
// through it, closes it, or chooses an item other than Quit.
//
// Owner: the test. Thread: the test's main thread.

#include <deque>
#include <random>
#include <string>
#include <vector>

#include <SupportDefs.h>

#include "Dashboard.h"
#include "ProgramWindows.h"

typedef struct _XDisplay Display;

class Monkey
{
public:
	Monkey(Dashboard& program, uint64 seed);
	~Monkey();
	Monkey(const Monkey&) = delete;
	Monkey& operator=(const Monkey&) = delete;

	// Goes on with a program started again.
	void SetProgram(Dashboard& program);

	// Plays one action.
	void Step();
	// The last actions played, oldest first, for a failure's message.
	std::string History() const;
	int64 Steps() const { return fSteps; }

private:
	struct Region
	{
		const char* name;
		int32 left, top, right, bottom;  // main window coordinates
	};

	void _InMenu(const std::vector<ProgramWindows::Window>& popups);
	void _InSecondaryWindow(const ProgramWindows::Window& window);
	void _InMainWindow();
	void _Click(const Region& region);
	void _Drag(const Region& region);
	void _Wheel(const Region& region);
	void _Key();
	void _Type();
	void _FillField();
	void _Resize();
	void _OpenWindow();
	// Waits for the menus to change after an action that opens or closes
	// one (for long when one is sure to open), so that the next action
	// knows whether a menu is there.
	void _SettleMenus(bool opens);

	int32 _Between(int32 low, int32 high);
	bool _Chance(int32 percent) { return _Between(1, 100) <= percent; }
	template <typename T>
	const T& _Pick(const std::vector<T>& choices)
	{
		return choices[static_cast<size_t>(_Between(0, static_cast<int32>(choices.size()) - 1))];
	}
	std::string _Text();
	void _Note(const std::string& action);
	// Presses and releases at a point of the screen.
	void _ClickScreen(int32 x, int32 y, int button, int clicks);
	void _Button(int button, bool down);

	Dashboard* fProgram;
	XClient& fClient;
	Display* fButtons;
	std::mt19937_64 fRandom;
	std::deque<std::string> fHistory;
	int64 fSteps = 0;
	static const std::vector<Region> kRegions;
};

#endif  // MONKEY_H
