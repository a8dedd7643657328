/*
 * Exercises reading, writing, seeking and resizing on a memory stream that grows, on one bound to
 * a fixed block, and on the plain base class that refuses both directions. ReadAll() rewinds a
 * stream and reads it to its end, so it moves the position.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include <MallocIO.h>
#include <MemoryIO.h>

namespace {

std::string ReadAll(BPositionIO& io)
{
	std::string text;
	// Smaller than most contents here, so the position has to advance between reads: 16 bytes
	// arrive as 7, 7 and 2.
	char buffer[7];
	io.Seek(0, SEEK_SET);
	for (ssize_t got; (got = io.Read(buffer, sizeof(buffer))) > 0;)
		text.append(buffer, size_t(got));
	return text;
}

}  // namespace

TEST(MallocIOTest, GrowsWithWritesAndSeeksAnywhere)
{
	BMallocIO io;
	io.SetBlockSize(3);
	ASSERT_EQ(5, io.Write("hello", 5));
	EXPECT_EQ(5, io.Position());
	// Starts five bytes past the end: bytes 5 to 9 form the gap, and 10 + 6 gives the length of
	// 16.
	ASSERT_EQ(6, io.WriteAt(10, "world!", 6));
	EXPECT_EQ(16u, io.BufferLength());
	EXPECT_EQ(std::string("hello\0\0\0\0\0world!", 16), ReadAll(io)) << "the gap reads as zeros";
	EXPECT_EQ(16, io.Seek(0, SEEK_END));
	EXPECT_EQ(12, io.Seek(-4, SEEK_CUR));
	// 12 - 20 would be negative. The position stays at 12, which leaves four bytes for the read
	// below.
	EXPECT_EQ(B_BAD_VALUE, io.Seek(-20, SEEK_CUR));
	char tail[8];
	EXPECT_EQ(4, io.Read(tail, sizeof(tail)));
	EXPECT_EQ(0, io.Read(tail, sizeof(tail)));

	ASSERT_EQ(B_OK, io.SetSize(2));
	off_t size;
	ASSERT_EQ(B_OK, io.GetSize(&size));
	EXPECT_EQ(2, size);
	EXPECT_EQ("he", ReadAll(io));
	EXPECT_EQ(B_BAD_VALUE, io.SetSize(-1));
	EXPECT_EQ(B_BAD_VALUE, io.ReadAt(-1, tail, 1));
}

TEST(MemoryIOTest, StaysWithinItsBlock)
{
	char block[8] = {};
	BMemoryIO io(block, sizeof(block));
	ASSERT_EQ(B_OK, io.SetSize(0));
	EXPECT_EQ(6, io.Write("abcdef", 6));
	EXPECT_EQ(2, io.Write("ghijk", 5)) << "a write stops at the end of the block";
	EXPECT_EQ(B_DEVICE_FULL, io.Write("z", 1));
	EXPECT_EQ(0, memcmp(block, "abcdefgh", 8));
	EXPECT_EQ(B_BAD_VALUE, io.SetSize(9));

	const char text[] = "read only";
	BMemoryIO reader(static_cast<const void*>(text), sizeof(text) - 1);
	EXPECT_EQ(B_NOT_ALLOWED, reader.Write("x", 1));
	EXPECT_EQ(B_NOT_ALLOWED, reader.SetSize(1));
	EXPECT_EQ("read only", ReadAll(reader));
}

TEST(MallocIOTest, SeeksPastTheLargestPositionAreRefused)
{
	BMallocIO io;
	ASSERT_EQ(4, io.Write("abcd", 4));
	// 4 + INT64_MAX does not fit a signed 64-bit position, and neither does 4 + (INT64_MAX - 1).
	EXPECT_EQ(B_BAD_VALUE, io.Seek(INT64_MAX, SEEK_END));
	EXPECT_EQ(B_BAD_VALUE, io.Seek(INT64_MAX - 1, SEEK_CUR));
	EXPECT_EQ(4, io.Position()) << "a refused seek leaves the position";
	EXPECT_EQ(INT64_MAX, io.Seek(INT64_MAX, SEEK_SET));
}

TEST(DataIOTest, ExactReadsReportShortStreams)
{
	const char text[] = "0123456789";
	BMemoryIO io(static_cast<const void*>(text), 10);
	char buffer[16];
	size_t got = 0;
	EXPECT_EQ(B_OK, io.ReadExactly(buffer, 4, &got));
	EXPECT_EQ(4u, got);
	// Only six bytes remain after the first four; the count is reported even though the call
	// fails.
	EXPECT_EQ(B_IO_ERROR, io.ReadExactly(buffer, 10, &got));
	EXPECT_EQ(6u, got);

	BDataIO plain;
	EXPECT_EQ(B_NOT_ALLOWED, plain.Read(buffer, 1));
	EXPECT_EQ(B_NOT_ALLOWED, plain.Write(buffer, 1));
	// Starts at 9 so that the 0 below must come from the call.
	size_t written = 9;
	EXPECT_EQ(B_NOT_ALLOWED, plain.WriteExactly("ab", 2, &written));
	EXPECT_EQ(0u, written);
}
