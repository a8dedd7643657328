/*
 * Encodes a picture as a PNG entirely in memory and then writes it to disk in one go. The pixels
 * are turned into unfiltered RGBA rows, compressed with zlib and wrapped in the header, data and
 * end chunks. An encoding failure therefore returns before the file is opened.
 */
#include "PngWriter.h"

#include <cstdio>
#include <memory>

#include <zlib.h>

namespace display {

namespace {

void put_be32(std::vector<unsigned char>& out, uint32 value)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back(static_cast<unsigned char>(value >> shift));
}

void put_chunk(std::vector<unsigned char>& out, const char* type,
               const std::vector<unsigned char>& data)
{
	put_be32(out, static_cast<uint32>(data.size()));
	size_t typeStart = out.size();
	out.insert(out.end(), type, type + 4);
	out.insert(out.end(), data.begin(), data.end());
	// The checksum covers the type and the data but not the length, so it starts at typeStart.
	uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
	put_be32(out, static_cast<uint32>(crc));
}

// PNG stores plain colours, so the alpha is divided out again, rounding to nearest: channel 64 at
// alpha 128 gives 128. A channel above its alpha is capped at 255.
unsigned char unpremultiply(uint32 channel, uint32 alpha)
{
	if (alpha == 0)
		return 0;
	uint32 value = (channel * 255 + alpha / 2) / alpha;
	return static_cast<unsigned char>(value > 255 ? 255 : value);
}

// Each row starts with filter type 0 (none).
std::vector<unsigned char> raw_rows(const Picture& picture)
{
	std::vector<unsigned char> rows;
	rows.reserve(static_cast<size_t>(picture.height) * (picture.width * 4 + 1));
	for (int32 y = 0; y < picture.height; y++) {
		rows.push_back(0);
		for (int32 x = 0; x < picture.width; x++) {
			uint32 pixel = picture.pixels[static_cast<size_t>(y) * picture.width + x];
			uint32 alpha = pixel >> 24;
			rows.push_back(unpremultiply((pixel >> 16) & 0xFF, alpha));
			rows.push_back(unpremultiply((pixel >> 8) & 0xFF, alpha));
			rows.push_back(unpremultiply(pixel & 0xFF, alpha));
			rows.push_back(static_cast<unsigned char>(alpha));
		}
	}
	return rows;
}

std::vector<unsigned char> header_data(const Picture& picture)
{
	std::vector<unsigned char> header;
	put_be32(header, static_cast<uint32>(picture.width));
	put_be32(header, static_cast<uint32>(picture.height));
	// 8 bits a channel, colour type 6 (RGBA), deflate, no filter, no interlace.
	header.insert(header.end(), {8, 6, 0, 0, 0});
	return header;
}

}  // namespace

status_t write_png(const std::string& path, const Picture& picture)
{
	// raw_rows indexes by width and height without checks, so the vector must match them exactly.
	if (picture.width <= 0 || picture.height <= 0 ||
	    picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
		return B_BAD_VALUE;

	std::vector<unsigned char> rows = raw_rows(picture);
	// Holds the worst-case size going in; compress2 replaces it with the size actually used.
	uLongf compressedSize = compressBound(static_cast<uLong>(rows.size()));
	std::vector<unsigned char> compressed(compressedSize);
	if (compress2(compressed.data(), &compressedSize, rows.data(), static_cast<uLong>(rows.size()),
	              Z_BEST_SPEED) != Z_OK)
		return B_NO_MEMORY;
	compressed.resize(compressedSize);

	std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	put_chunk(file, "IHDR", header_data(picture));
	put_chunk(file, "IDAT", compressed);
	put_chunk(file, "IEND", {});

	// Closes the file on the early return after a short write.
	std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
	if (out == nullptr)
		return B_IO_ERROR;
	if (std::fwrite(file.data(), 1, file.size(), out.get()) != file.size())
		return B_IO_ERROR;
	// Released and closed by hand because buffered data may fail to reach the disk only at this
	// point, and the result has to be reported.
	return std::fclose(out.release()) == 0 ? B_OK : B_IO_ERROR;
}

}  // namespace display
