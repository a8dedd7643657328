#ifndef _TEXT_ENGINE_H
#define _TEXT_ENGINE_H

// The process's text engine over Pango and fontconfig: it turns BFonts into
// Pango font descriptions, measures and draws plain text, and caches the
// laid-out text so a redraw of the same cells costs no new layout.
//
// Lifetime: created on first use (that is when fontconfig starts) and kept
// for the whole process. Thread: every call may come from any thread; one
// mutex serialises the Pango work, which is not thread safe.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include <Font.h>

namespace BPrivate {

class TextEngine
{
public:
	static TextEngine& Default();
	// Whether Default() has run, that is whether fontconfig has started.
	static bool Started() { return sStarted.load(); }

	float StringWidth(const BFont& font, std::string_view text);
	font_height Height(const BFont& font);
	// Draws text with its baseline's left end at x, y in the current user
	// space of context, with its current source; returns the advance.
	float Draw(cairo_t* context, const BFont& font, std::string_view text, double x, double y);

	// The family fontconfig picks for a name (the name itself when it is
	// installed).
	std::string ResolveFamily(const std::string& family);
	int32 CachedLayouts();

	static constexpr size_t kMaxLayouts = 4096;
	// Longer texts are laid out for each use and not kept.
	static constexpr size_t kMaxCachedText = 512;

private:
	struct Layout
	{
		PangoLayout* layout;
		float width;
		float baseline;
		std::list<std::string>::iterator age;
	};

	TextEngine();
	~TextEngine() = delete;

	std::string _ResolveFamily(const std::string& family);
	std::string _FontKey(const BFont& font);
	PangoFontDescription* _Description(const BFont& font, const std::string& key);
	Layout _NewLayout(const BFont& font, const std::string& fontKey, std::string_view text);
	Layout& _Layout(const BFont& font, std::string_view text);
	void _Evict();

	static std::atomic<bool> sStarted;

	std::mutex fLock;
	bool fFontconfig;
	PangoFontMap* fFontMap;
	PangoContext* fContext;
	std::unordered_map<std::string, PangoFontDescription*> fDescriptions;
	std::unordered_map<std::string, font_height> fHeights;
	std::unordered_map<std::string, std::string> fFamilies;
	std::unordered_map<std::string, Layout> fLayouts;
	std::list<std::string> fAges;
	Layout fScratch = {};
};

}  // namespace BPrivate

#endif  // _TEXT_ENGINE_H
