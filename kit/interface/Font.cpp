/*
 * Keeps a font's names and numbers as plain values and passes measuring to the current TextEngine.
 * The default constructor copies the plain system font, which is constant-initialised and so ready
 * before any static constructor runs. SetFamilyAndStyle and SetFace both write the style name, so
 * the later call wins, but only SetFace changes the face bits.
 */
#include <Font.h>

#include <algorithm>
#include <cstring>

#include "drawing/TextEngine.h"

using BPrivate::TextEngine;

namespace {

constexpr BFont kPlainFont("Liberation Sans", "Regular", 10.0f, B_REGULAR_FACE);
constexpr BFont kBoldFont("Liberation Sans", "Bold", 12.0f, B_BOLD_FACE);
constexpr BFont kFixedFont("Liberation Mono", "Regular", 12.0f, B_REGULAR_FACE);

// Looks at the bold and italic bits alone; an underscore or strikeout face still gives "Regular".
const char* style_for_face(uint16 face)
{
	bool bold = (face & B_BOLD_FACE) != 0;
	bool italic = (face & B_ITALIC_FACE) != 0;
	if (bold && italic)
		return "Bold Italic";
	if (bold)
		return "Bold";
	if (italic)
		return "Italic";
	return "Regular";
}

}  // namespace

const BFont* be_plain_font = &kPlainFont;
const BFont* be_bold_font = &kBoldFont;
const BFont* be_fixed_font = &kFixedFont;

BFont::BFont() : BFont(*be_plain_font) {}

status_t BFont::SetFamilyAndStyle(const char* family, const char* style)
{
	// Both names are checked before either is written, so a refused call leaves the font
	// unchanged.
	if (family == NULL || style == NULL || strlen(family) > B_FONT_FAMILY_LENGTH ||
	    strlen(style) > B_FONT_STYLE_LENGTH)
		return B_NAME_NOT_FOUND;
	_CopyName(fFamily, family);
	_CopyName(fStyle, style);
	return B_OK;
}

void BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	// Either argument may be NULL. The copy fits because _CopyName ends each name within the same
	// 64 bytes.
	if (family != NULL)
		strcpy(*family, fFamily);
	if (style != NULL)
		strcpy(*style, fStyle);
}

void BFont::SetSize(float size)
{
	fSize = std::clamp(size, 1.0f, 10000.0f);
}

void BFont::SetFace(uint16 face)
{
	fFace = face;
	_CopyName(fStyle, style_for_face(face));
}

float BFont::StringWidth(const char* string) const
{
	if (string == NULL)
		return 0;
	return TextEngine::Current().StringWidth(*this, string);
}

float BFont::StringWidth(const char* string, int32 length) const
{
	if (string == NULL || length <= 0)
		return 0;
	// The length counts bytes, and strnlen stops at the terminator, so a length past the end
	// measures just the string.
	return TextEngine::Current().StringWidth(*this,
	                                         std::string_view(string, strnlen(string, length)));
}

void BFont::GetHeight(font_height* height) const
{
	if (height != NULL)
		*height = TextEngine::Current().Height(*this);
}

bool BFont::operator==(const BFont& other) const
{
	// Names are compared as strings because old bytes can remain after the terminator when a
	// shorter name replaces a longer one.
	return strcmp(fFamily, other.fFamily) == 0 && strcmp(fStyle, other.fStyle) == 0 &&
	       fSize == other.fSize && fShear == other.fShear && fRotation == other.fRotation &&
	       fFlags == other.fFlags && fFace == other.fFace && fSpacing == other.fSpacing &&
	       fEncoding == other.fEncoding;
}
