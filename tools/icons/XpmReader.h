#ifndef XPM_READER_H
#define XPM_READER_H

// Reads the program's own XPM icons (the C text form of XPM 3) into a
// picture, so the build can turn them into the PNG icons that desktops read.
// Colours may be "None" (transparent) or #RRGGBB; other colour names, hot
// spots and extensions are refused, not guessed.

#include <string>

#include <Picture.h>

// B_OK and the picture in *frame, or B_BAD_DATA and what is wrong in *error.
[[nodiscard]] status_t read_xpm(const std::string& text, display::Picture* frame,
                                std::string* error);

#endif  // XPM_READER_H
