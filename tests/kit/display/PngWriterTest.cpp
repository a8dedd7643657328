/*
 * Writes pictures as PNG files and reads them back with a small parser, so the bytes on disk are
 * checked and not just the status returned. The parser walks the chunks, verifies their checksums
 * and inflates the pixel rows with zlib. Frames whose size and pixels disagree, and paths that
 * cannot be written, must give an error.
 */
#include <PngWriter.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <zlib.h>

using display::Picture;

namespace {

uint32 be32(const std::vector<unsigned char>& data, size_t at)
{
	return (uint32(data[at]) << 24) | (uint32(data[at + 1]) << 16) | (uint32(data[at + 2]) << 8) |
	       data[at + 3];
}

struct Png
{
	uint32 width = 0;
	uint32 height = 0;
	std::vector<unsigned char> rows;  // filter byte + RGBA per row
	bool crcsValid = true;
};

// Reads back the chunks the writer makes, checking every CRC.
Png read_png(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
	                                std::istreambuf_iterator<char>());
	Png png;
	std::vector<unsigned char> compressed;
	// Skips the 8-byte signature. A chunk is length, type, data and checksum, 12 bytes plus the
	// data; the checksum covers type and data, hence length + 4.
	for (size_t at = 8; at + 12 <= data.size();) {
		uint32 length = be32(data, at);
		std::string type(data.begin() + at + 4, data.begin() + at + 8);
		uLong crc = crc32(0L, data.data() + at + 4, length + 4);
		png.crcsValid = png.crcsValid && crc == be32(data, at + 8 + length);
		if (type == "IHDR") {
			png.width = be32(data, at + 8);
			png.height = be32(data, at + 12);
		} else if (type == "IDAT") {
			compressed.insert(compressed.end(), data.begin() + at + 8,
			                  data.begin() + at + 8 + length);
		}
		at += 12 + length;
	}
	// zlib needs the full size beforehand: 3 x 2 pixels take 2 * (3 * 4 + 1) = 26 bytes. Empty
	// rows mark data that did not inflate.
	uLongf size = png.height * (png.width * 4 + 1);
	png.rows.resize(size);
	if (uncompress(png.rows.data(), &size, compressed.data(), compressed.size()) != Z_OK)
		png.rows.clear();
	return png;
}

class PngWriterTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char path[] = "/tmp/png-writer-XXXXXX";
		int fd = mkstemp(path);
		ASSERT_GE(fd, 0);
		close(fd);
		fPath = path;
	}

	void TearDown() override { unlink(fPath.c_str()); }

	std::string fPath;
};

}  // namespace

TEST_F(PngWriterTest, PixelsSurviveTheRoundTrip)
{
	Picture frame;
	frame.width = 3;
	frame.height = 2;
	// Opaque, transparent, and half-covered premultiplied red.
	frame.pixels = {0xFF98B4D8, 0x00000000, 0x80800000, 0xFF000000, 0xFFFFFFFF, 0xFF102030};
	ASSERT_EQ(display::write_png(fPath, frame), B_OK);

	Png png = read_png(fPath);
	EXPECT_TRUE(png.crcsValid);
	ASSERT_EQ(png.width, 3u);
	ASSERT_EQ(png.height, 2u);
	ASSERT_EQ(png.rows.size(), 2u * (3 * 4 + 1));
	auto rgba = [&](int x, int y) {
		// Rows are 13 bytes apart, and the 1 skips the filter byte.
		const unsigned char* p = &png.rows[y * 13 + 1 + x * 4];
		return std::vector<int>{p[0], p[1], p[2], p[3]};
	};
	EXPECT_EQ(png.rows[0], 0) << "filter type none";
	EXPECT_EQ(rgba(0, 0), (std::vector<int>{152, 180, 216, 255}));
	EXPECT_EQ(rgba(1, 0), (std::vector<int>{0, 0, 0, 0}));
	// The colour is stored unmultiplied: red 128 at alpha 128 becomes 128 * 255 / 128 = 255.
	EXPECT_EQ(rgba(2, 0), (std::vector<int>{255, 0, 0, 128}));
	EXPECT_EQ(rgba(2, 1), (std::vector<int>{16, 32, 48, 255}));
}

TEST_F(PngWriterTest, RefusesFramesThatDoNotAddUp)
{
	struct Case
	{
		int32 width;
		int32 height;
		size_t pixels;
	};
	// No width, a negative height, then one pixel too few and one too many for 2 x 2.
	const Case cases[] = {{0, 5, 0}, {4, -1, 0}, {2, 2, 3}, {2, 2, 5}};
	for (const Case& test : cases) {
		Picture frame;
		frame.width = test.width;
		frame.height = test.height;
		frame.pixels.assign(test.pixels, 0xFF000000);
		EXPECT_EQ(display::write_png(fPath, frame), B_BAD_VALUE)
		    << test.width << "x" << test.height << " with " << test.pixels;
	}
}

TEST_F(PngWriterTest, UnwritablePathIsAnError)
{
	Picture frame;
	frame.width = 1;
	frame.height = 1;
	frame.pixels = {0xFF000000};
	EXPECT_EQ(display::write_png("/nonexistent-dir/x.png", frame), B_IO_ERROR);
}
