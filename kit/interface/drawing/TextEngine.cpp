#include "TextEngine.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>

namespace BPrivate {

namespace {

// Pango refuses text that is not UTF-8; bad bytes become U+FFFD instead, so
// odd text from outside still shows and measures.
std::string valid_utf8(std::string_view text)
{
	if (g_utf8_validate(text.data(), (gssize)text.size(), NULL))
		return std::string(text);
	gchar* fixed = g_utf8_make_valid(text.data(), (gssize)text.size());
	std::string result(fixed);
	g_free(fixed);
	return result;
}

PangoWeight weight_for(const BFont& font, const char* style)
{
	if ((font.Face() & B_BOLD_FACE) != 0 || strstr(style, "Bold") != NULL)
		return PANGO_WEIGHT_BOLD;
	return PANGO_WEIGHT_NORMAL;
}

PangoStyle slant_for(const BFont& font, const char* style)
{
	if ((font.Face() & B_ITALIC_FACE) != 0 || strstr(style, "Italic") != NULL ||
	    strstr(style, "Oblique") != NULL)
		return PANGO_STYLE_ITALIC;
	return PANGO_STYLE_NORMAL;
}

}  // namespace

std::atomic<bool> TextEngine::sStarted(false);

TextEngine& TextEngine::Default()
{
	// Never destroyed: windows may still draw while the process exits.
	static TextEngine* engine = [] {
		sStarted = true;
		return new TextEngine;
	}();
	return *engine;
}

// fontconfig starts here, in the calling thread, before Pango's font map
// looks at it from a thread of its own.
static bool start_fontconfig()
{
	return FcInit() == FcTrue;
}

TextEngine::TextEngine()
    : fFontconfig(start_fontconfig()),
      fFontMap(pango_cairo_font_map_new()),
      fContext(pango_font_map_create_context(fFontMap))
{
	pango_cairo_context_set_resolution(fContext, 72.0);
	cairo_font_options_t* options = cairo_font_options_create();
	// Unhinted metrics keep widths proportional to the size, as the
	// platform's fractional widths are. Outlines stay unhinted too: slight
	// hinting drops the bar of a kerned "T" in Liberation Sans at 10 pixels.
	cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
	cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
	cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
	pango_cairo_context_set_font_options(fContext, options);
	pango_context_set_round_glyph_positions(fContext, FALSE);
	cairo_font_options_destroy(options);
}

std::string TextEngine::ResolveFamily(const std::string& family)
{
	std::lock_guard<std::mutex> hold(fLock);
	return _ResolveFamily(family);
}

std::string TextEngine::_ResolveFamily(const std::string& family)
{
	auto found = fFamilies.find(family);
	if (found != fFamilies.end())
		return found->second;
	std::string resolved = family;
	FcPattern* pattern = FcNameParse((const FcChar8*)"");
	FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family.c_str());
	FcConfigSubstitute(NULL, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result;
	FcPattern* match = FcFontMatch(NULL, pattern, &result);
	FcChar8* name = NULL;
	if (match != NULL && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
		resolved = (const char*)name;
	if (match != NULL)
		FcPatternDestroy(match);
	FcPatternDestroy(pattern);
	fFamilies.emplace(family, resolved);
	return resolved;
}

std::string TextEngine::_FontKey(const BFont& font)
{
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	std::string key = family;
	key += '\x1f';
	key += style;
	key += '\x1f';
	key += std::to_string((int)std::lround(font.Size() * 64));
	key += '\x1f';
	key += std::to_string(font.Face());
	return key;
}

PangoFontDescription* TextEngine::_Description(const BFont& font, const std::string& key)
{
	auto found = fDescriptions.find(key);
	if (found != fDescriptions.end())
		return found->second;
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	PangoFontDescription* description = pango_font_description_new();
	pango_font_description_set_family(description, _ResolveFamily(family).c_str());
	pango_font_description_set_weight(description, weight_for(font, style));
	pango_font_description_set_style(description, slant_for(font, style));
	pango_font_description_set_absolute_size(description, font.Size() * PANGO_SCALE);
	fDescriptions.emplace(key, description);
	return description;
}

TextEngine::Layout TextEngine::_NewLayout(const BFont& font, const std::string& fontKey,
                                          std::string_view text)
{
	PangoLayout* layout = pango_layout_new(fContext);
	pango_layout_set_font_description(layout, _Description(font, fontKey));
	std::string valid = valid_utf8(text);
	pango_layout_set_text(layout, valid.c_str(), (int)valid.size());
	pango_layout_set_single_paragraph_mode(layout, TRUE);
	PangoRectangle logical;
	pango_layout_get_extents(layout, NULL, &logical);
	return Layout{layout,
	              (float)logical.width / PANGO_SCALE,
	              (float)pango_layout_get_baseline(layout) / PANGO_SCALE,
	              {}};
}

TextEngine::Layout& TextEngine::_Layout(const BFont& font, std::string_view text)
{
	std::string fontKey = _FontKey(font);
	// Long texts are rarely drawn again unchanged; they would only crowd
	// the cache, so one scratch layout serves them.
	if (text.size() > kMaxCachedText) {
		if (fScratch.layout != NULL)
			g_object_unref(fScratch.layout);
		fScratch = _NewLayout(font, fontKey, text);
		return fScratch;
	}
	std::string key = fontKey;
	key += '\0';
	key.append(text.data(), text.size());
	auto found = fLayouts.find(key);
	if (found != fLayouts.end()) {
		fAges.splice(fAges.end(), fAges, found->second.age);
		return found->second;
	}
	if (fLayouts.size() >= kMaxLayouts)
		_Evict();
	Layout entry = _NewLayout(font, fontKey, text);
	fAges.push_back(key);
	entry.age = std::prev(fAges.end());
	return fLayouts.emplace(std::move(key), entry).first->second;
}

void TextEngine::_Evict()
{
	// Drops the older half at once, so a full cache does not evict on
	// every new text.
	size_t drop = fAges.size() / 2;
	for (size_t i = 0; i < drop; i++) {
		auto found = fLayouts.find(fAges.front());
		g_object_unref(found->second.layout);
		fLayouts.erase(found);
		fAges.pop_front();
	}
}

float TextEngine::StringWidth(const BFont& font, std::string_view text)
{
	if (text.empty())
		return 0;
	std::lock_guard<std::mutex> hold(fLock);
	return _Layout(font, text).width;
}

font_height TextEngine::Height(const BFont& font)
{
	std::lock_guard<std::mutex> hold(fLock);
	std::string key = _FontKey(font);
	auto found = fHeights.find(key);
	if (found != fHeights.end())
		return found->second;
	PangoFontMetrics* metrics = pango_context_get_metrics(fContext, _Description(font, key), NULL);
	float ascent = (float)pango_font_metrics_get_ascent(metrics) / PANGO_SCALE;
	float descent = (float)pango_font_metrics_get_descent(metrics) / PANGO_SCALE;
	float line = (float)pango_font_metrics_get_height(metrics) / PANGO_SCALE;
	pango_font_metrics_unref(metrics);
	font_height height{std::ceil(ascent), std::ceil(descent),
	                   std::max(0.0f, std::round(line - ascent - descent))};
	fHeights.emplace(key, height);
	return height;
}

float TextEngine::Draw(cairo_t* context, const BFont& font, std::string_view text, double x,
                       double y)
{
	if (text.empty())
		return 0;
	std::lock_guard<std::mutex> hold(fLock);
	Layout& entry = _Layout(font, text);
	cairo_move_to(context, x, y - entry.baseline);
	pango_cairo_show_layout(context, entry.layout);
	return entry.width;
}

int32 TextEngine::CachedLayouts()
{
	std::lock_guard<std::mutex> hold(fLock);
	return (int32)fLayouts.size();
}

}  // namespace BPrivate
