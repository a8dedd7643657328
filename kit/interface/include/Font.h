#ifndef _FONT_H
#define _FONT_H

// A font: family and style names, size in pixels, face bits and the rarely
// used shear, rotation, spacing, encoding and flags. A BFont is a plain
// value; copying is cheap and any thread may use its own copies. Measuring
// (StringWidth, GetHeight) goes through the calling thread's own text engine,
// which caches its results (fontconfig starts once, with the first one); it
// is safe from any thread, and threads never wait for each other's text.
//
// Text is laid out at 72 dpi, so a size-10 font is 10 pixels tall.

#include <SupportDefs.h>

#define B_FONT_FAMILY_LENGTH 63
#define B_FONT_STYLE_LENGTH 63

typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

// Which properties BView::SetFont copies.
enum {
	B_FONT_FAMILY_AND_STYLE = 0x00000001,
	B_FONT_SIZE = 0x00000002,
	B_FONT_SHEAR = 0x00000004,
	B_FONT_ROTATION = 0x00000008,
	B_FONT_SPACING = 0x00000010,
	B_FONT_ENCODING = 0x00000020,
	B_FONT_FACE = 0x00000040,
	B_FONT_FLAGS = 0x00000080,
	B_FONT_ALL = 0x000000FF,
};

// Face bits.
enum {
	B_ITALIC_FACE = 0x0001,
	B_UNDERSCORE_FACE = 0x0002,
	B_NEGATIVE_FACE = 0x0004,
	B_OUTLINED_FACE = 0x0008,
	B_STRIKEOUT_FACE = 0x0010,
	B_BOLD_FACE = 0x0020,
	B_REGULAR_FACE = 0x0040,
};

enum {
	B_CHAR_SPACING = 0,
	B_STRING_SPACING = 1,
	B_BITMAP_SPACING = 2,
	B_FIXED_SPACING = 3,
};

enum {
	B_UNICODE_UTF8 = 0,
};

// Ascent and descent are whole pixels (rounded up, as the platform reports
// them); leading is the extra space between lines.
struct font_height
{
	float ascent;
	float descent;
	float leading;
};

class BFont
{
public:
	// A copy of be_plain_font.
	BFont();
	BFont(const BFont& font) = default;
	BFont& operator=(const BFont& font) = default;

	// B_NAME_NOT_FOUND for a NULL or overlong family or style; a family that
	// is not installed is accepted and falls back as fontconfig chooses.
	[[nodiscard]] status_t SetFamilyAndStyle(const char* family, const char* style);
	void GetFamilyAndStyle(font_family* family, font_style* style) const;
	// Clamped to 1..10000 pixels.
	void SetSize(float size);
	float Size() const { return fSize; }
	// Also sets the style name to match the bold and italic bits.
	void SetFace(uint16 face);
	uint16 Face() const { return fFace; }
	void SetShear(float shear) { fShear = shear; }
	float Shear() const { return fShear; }
	void SetRotation(float rotation) { fRotation = rotation; }
	float Rotation() const { return fRotation; }
	void SetSpacing(uint8 spacing) { fSpacing = spacing; }
	uint8 Spacing() const { return fSpacing; }
	void SetEncoding(uint8 encoding) { fEncoding = encoding; }
	uint8 Encoding() const { return fEncoding; }
	void SetFlags(uint32 flags) { fFlags = flags; }
	uint32 Flags() const { return fFlags; }

	// Width in pixels of the text as DrawString draws it; NULL counts as "".
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetHeight(font_height* height) const;

	bool operator==(const BFont& other) const;
	bool operator!=(const BFont& other) const { return !(*this == other); }

	// For the global fonts below; constant-initialised so any static
	// constructor may use them.
	constexpr BFont(const char* family, const char* style, float size, uint16 face)
	    : fFamily{},
	      fStyle{},
	      fSize(size),
	      fShear(90.0f),
	      fRotation(0.0f),
	      fFlags(0),
	      fFace(face),
	      fSpacing(B_BITMAP_SPACING),
	      fEncoding(B_UNICODE_UTF8)
	{
		_CopyName(fFamily, family);
		_CopyName(fStyle, style);
	}

private:
	static constexpr void _CopyName(char* target, const char* source)
	{
		int i = 0;
		for (; source[i] != '\0' && i < B_FONT_FAMILY_LENGTH; i++)
			target[i] = source[i];
		target[i] = '\0';
	}

	font_family fFamily;
	font_style fStyle;
	float fSize;
	float fShear;
	float fRotation;
	uint32 fFlags;
	uint16 fFace;
	uint8 fSpacing;
	uint8 fEncoding;
};

// The system fonts: a Helvetica-metric sans at 10 (plain) and bold at 12,
// and a monospaced font at 12. They live for the whole process.
extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

#endif  // _FONT_H
