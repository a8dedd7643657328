#ifndef _PNG_WRITER_H
#define _PNG_WRITER_H

// Writes a picture as an 8-bit RGBA PNG file, for snapshots of what a window
// showed when a test failed. Premultiplied pixels are turned back into
// straight alpha. Thread: any.

#include <string>

#include "Picture.h"

namespace display {

// B_BAD_VALUE when the picture's pixels do not match its size, B_IO_ERROR when
// the file cannot be written, B_NO_MEMORY when compression fails.
[[nodiscard]] status_t write_png(const std::string& path, const Picture& picture);

}  // namespace display

#endif  // _PNG_WRITER_H
