#ifndef _DAMAGE_LIST_H
#define _DAMAGE_LIST_H

// Private to the interface kit: what a window or a menu's pop-up must draw
// again before its next frame, as a short list of rectangles in its own
// coordinates. A rectangle inside one listed adds nothing, one that covers
// listed ones replaces them, and past kMaxRects the list becomes their
// bounding box: one larger redraw is cheaper than many small ones.
//
// Thread: its owner's (the window's, with it locked).

#include <Rect.h>

#include <vector>

namespace BPrivate {

class DamageList
{
public:
	static constexpr size_t kMaxRects = 16;

	// False when rect adds nothing: not valid, or inside a listed one.
	bool Include(BRect rect);
	bool IsEmpty() const { return fRects.empty(); }
	// The listed parts that lie inside area.
	std::vector<BRect> PartsIn(BRect area) const;
	// The list, leaving it empty.
	std::vector<BRect> Take();

private:
	std::vector<BRect> fRects;
};

}  // namespace BPrivate

#endif  // _DAMAGE_LIST_H
