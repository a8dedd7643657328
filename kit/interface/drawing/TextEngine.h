#ifndef _TEXT_ENGINE_H
#define _TEXT_ENGINE_H

// A thread's text engine over Pango and fontconfig: it turns BFonts into
// Pango font descriptions, measures and draws plain text, and caches the
// laid-out text so a redraw of the same cells costs no new layout.
//
// Thread: every thread that measures or draws text has an engine of its own
// (Current()): its own font map, context and caches, made at the thread's
// first text and destroyed when the thread ends. Pango promises safety only
// for objects that stay in one thread (that is why its default font map is
// per thread), so windows draw text at the same time with no lock between
// them. Only the choice of font families is shared, behind a mutex.
// fontconfig starts once for the process, with the first engine.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Font.h>

#include "LayoutCache.h"
#include "TextTarget.h"

namespace BPrivate {

class TextEngine
{
public:
	// The calling thread's engine.
	static TextEngine& Current();
	// Whether fontconfig has started, that is whether any engine exists yet.
	static bool Started() { return sStarted.load(); }

	~TextEngine();

	TextEngine(const TextEngine&) = delete;
	TextEngine& operator=(const TextEngine&) = delete;

	float StringWidth(const BFont& font, std::string_view text);
	font_height Height(const BFont& font);
	// Draws text with its baseline's left end at x, y in the current user
	// space of context, with its current source; returns the advance. A
	// text drawn before is composited into target instead, when given.
	float Draw(cairo_t* context, const TextTarget* target, const BFont& font, std::string_view text,
	           double x, double y);
	// A layout of its own in this engine's context, set up as the cached
	// ones are (no text yet); the caller unrefs it. Use it in this thread.
	PangoLayout* NewLayout(const BFont& font);

	// The family fontconfig picks for a name (the name itself when it is
	// installed).
	std::string ResolveFamily(const std::string& family);
	int32 CachedLayouts() const { return (int32)fLayouts.Size(); }

	static constexpr size_t kMaxLayouts = LayoutCache::kMaxEntries;
	// Longer texts are laid out for each use and not kept.
	static constexpr size_t kMaxCachedText = 512;

private:
	struct FontEntry
	{
		BFont font;
		PangoFontDescription* description;
		std::optional<font_height> height;
	};

	TextEngine();

	uint32 _FontIndex(const BFont& font);
	PangoFontDescription* _NewDescription(const BFont& font);
	LayoutCache::Entry& _Layout(const BFont& font, std::string_view text);
	LayoutCache::Entry _Lay(uint32 font, std::string_view text);

	static std::atomic<bool> sStarted;

	PangoFontMap* fFontMap;
	PangoContext* fContext;
	std::vector<FontEntry> fFonts;
	uint32 fLastFont;
	LayoutCache fLayouts;
	LayoutCache::Entry fScratch;
};

// Pango refuses text that is not UTF-8; bad bytes become U+FFFD instead, so
// odd text from outside still shows and measures.
std::string valid_utf8(std::string_view text);

}  // namespace BPrivate

#endif  // _TEXT_ENGINE_H
