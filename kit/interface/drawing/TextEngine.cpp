#include "TextEngine.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace BPrivate {

namespace {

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

// fontconfig starts once, in the thread of the first engine, before Pango's
// font map looks at it from a thread of its own.
std::once_flag sFontconfigStart;

// Which family fontconfig picks for a name, shared by every engine: the
// match is the slow part of a new font, and its answer is the same in every
// thread.
std::mutex sFamiliesLock;
std::map<std::string, std::string> sFamilies;

std::string match_family(const std::string& family)
{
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
	return resolved;
}

}  // namespace

std::string valid_utf8(std::string_view text)
{
	if (g_utf8_validate(text.data(), (gssize)text.size(), NULL))
		return std::string(text);
	gchar* fixed = g_utf8_make_valid(text.data(), (gssize)text.size());
	std::string result(fixed);
	g_free(fixed);
	return result;
}

std::atomic<bool> TextEngine::sStarted(false);

TextEngine& TextEngine::Current()
{
	thread_local TextEngine engine;
	return engine;
}

TextEngine::TextEngine() : fFontMap(NULL), fContext(NULL), fLastFont(0)
{
	std::call_once(sFontconfigStart, [] {
		FcInit();
		sStarted = true;
	});
	fFontMap = pango_cairo_font_map_new();
	fContext = pango_font_map_create_context(fFontMap);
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

TextEngine::~TextEngine()
{
	if (fScratch.layout != NULL)
		g_object_unref(fScratch.layout);
	for (FontEntry& entry : fFonts)
		pango_font_description_free(entry.description);
	g_object_unref(fContext);
	g_object_unref(fFontMap);
}

std::string TextEngine::ResolveFamily(const std::string& family)
{
	std::lock_guard<std::mutex> hold(sFamiliesLock);
	auto found = sFamilies.find(family);
	if (found == sFamilies.end())
		found = sFamilies.emplace(family, match_family(family)).first;
	return found->second;
}

// Fonts are few and a view draws with one at a time, so the last one used
// is tried first and the rest are walked.
uint32 TextEngine::_FontIndex(const BFont& font)
{
	if (fLastFont < fFonts.size() && fFonts[fLastFont].font == font)
		return fLastFont;
	for (uint32 i = 0; i < fFonts.size(); i++) {
		if (fFonts[i].font == font)
			return fLastFont = i;
	}
	fFonts.push_back(FontEntry{font, _NewDescription(font), std::nullopt});
	return fLastFont = (uint32)fFonts.size() - 1;
}

PangoFontDescription* TextEngine::_NewDescription(const BFont& font)
{
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	PangoFontDescription* description = pango_font_description_new();
	pango_font_description_set_family(description, ResolveFamily(family).c_str());
	pango_font_description_set_weight(description, weight_for(font, style));
	pango_font_description_set_style(description, slant_for(font, style));
	pango_font_description_set_absolute_size(description, font.Size() * PANGO_SCALE);
	return description;
}

PangoLayout* TextEngine::NewLayout(const BFont& font)
{
	PangoLayout* layout = pango_layout_new(fContext);
	pango_layout_set_font_description(layout, fFonts[_FontIndex(font)].description);
	pango_layout_set_single_paragraph_mode(layout, TRUE);
	return layout;
}

LayoutCache::Entry TextEngine::_Lay(uint32 font, std::string_view text)
{
	PangoLayout* layout = NewLayout(fFonts[font].font);
	std::string valid = valid_utf8(text);
	pango_layout_set_text(layout, valid.c_str(), (int)valid.size());
	PangoRectangle logical;
	pango_layout_get_extents(layout, NULL, &logical);
	LayoutCache::Entry entry;
	entry.layout = layout;
	entry.width = (float)logical.width / PANGO_SCALE;
	entry.baseline = (float)pango_layout_get_baseline(layout) / PANGO_SCALE;
	return entry;
}

LayoutCache::Entry& TextEngine::_Layout(const BFont& font, std::string_view text)
{
	uint32 index = _FontIndex(font);
	// Long texts are rarely drawn again unchanged; they would only crowd
	// the cache, so one scratch layout serves them.
	if (text.size() > kMaxCachedText) {
		if (fScratch.layout != NULL)
			g_object_unref(fScratch.layout);
		fScratch = _Lay(index, text);
		return fScratch;
	}
	if (LayoutCache::Entry* cached = fLayouts.Find(index, text))
		return *cached;
	return fLayouts.Add(index, text, _Lay(index, text));
}

float TextEngine::StringWidth(const BFont& font, std::string_view text)
{
	if (text.empty())
		return 0;
	return _Layout(font, text).width;
}

font_height TextEngine::Height(const BFont& font)
{
	FontEntry& entry = fFonts[_FontIndex(font)];
	if (entry.height.has_value())
		return *entry.height;
	PangoFontMetrics* metrics = pango_context_get_metrics(fContext, entry.description, NULL);
	float ascent = (float)pango_font_metrics_get_ascent(metrics) / PANGO_SCALE;
	float descent = (float)pango_font_metrics_get_descent(metrics) / PANGO_SCALE;
	float line = (float)pango_font_metrics_get_height(metrics) / PANGO_SCALE;
	pango_font_metrics_unref(metrics);
	entry.height = font_height{std::ceil(ascent), std::ceil(descent),
	                           std::max(0.0f, std::round(line - ascent - descent))};
	return *entry.height;
}

float TextEngine::Draw(cairo_t* context, const TextTarget* target, const BFont& font,
                       std::string_view text, double x, double y)
{
	if (text.empty())
		return 0;
	LayoutCache::Entry& entry = _Layout(font, text);
	if (target == NULL || !entry.mask.Paint(*target, entry.layout, x, y - entry.baseline)) {
		cairo_move_to(context, x, y - entry.baseline);
		pango_cairo_show_layout(context, entry.layout);
	}
	return entry.width;
}

}  // namespace BPrivate
