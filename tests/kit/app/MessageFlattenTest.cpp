/*
 * Tests BMessage's flattened form in both directions, through a buffer and through a stream. Valid
 * bytes come from Flat; forged ones are put together field by field with the helpers from
 * FlatBytes.h and sealed with a matching checksum, so that the parser has to refuse them for the
 * flaw they carry. The UnflattenTarget tests read bad input into a message that already has
 * content and then check that it is unchanged. The last tests follow nested levels and many named
 * fields through copying, replacing and removal.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <MallocIO.h>
#include <MemoryIO.h>
#include <Message.h>

#include "support/FlatBytes.h"

namespace {

// The buffer is exactly FlattenedSize long, so a size reported too small makes Flatten fail here.
std::string Flat(const BMessage& message)
{
	std::string bytes(size_t(message.FlattenedSize()), '\0');
	EXPECT_EQ(B_OK, message.Flatten(bytes.data(), ssize_t(bytes.size())));
	return bytes;
}

// Covers the shapes a field can take: fixed and variable entry sizes, a repeated name, a nested
// message, data with a NUL inside and an entry of no bytes.
BMessage Typical()
{
	BMessage inner('innr');
	EXPECT_EQ(B_OK, inner.AddRect("frame", BRect(1, 2, 3, 4)));
	EXPECT_EQ(B_OK, inner.AddString("title", "About"));
	BMessage message('sett');
	EXPECT_EQ(B_OK, message.AddString("server", "localhost"));
	EXPECT_EQ(B_OK, message.AddInt32("rows", 100));
	EXPECT_EQ(B_OK, message.AddInt32("rows", 200));
	EXPECT_EQ(B_OK, message.AddBool("tcp", true));
	EXPECT_EQ(B_OK, message.AddDouble("ratio", 0.5));
	EXPECT_EQ(B_OK, message.AddMessage("window", &inner));
	// The false marks entries of varying size, which lets the three bytes here and the empty entry
	// after them share one field.
	EXPECT_EQ(B_OK, message.AddData("blob", B_RAW_TYPE, "a\0b", 3, false));
	EXPECT_EQ(B_OK, message.AddData("blob", B_RAW_TYPE, "", 0, false));
	return message;
}

void ExpectTypical(const BMessage& message)
{
	EXPECT_EQ(uint32('sett'), message.what);
	std::string server;
	ASSERT_EQ(B_OK, message.FindString("server", &server));
	EXPECT_EQ("localhost", server);
	int32 rows;
	ASSERT_EQ(B_OK, message.FindInt32("rows", 1, &rows));
	EXPECT_EQ(200, rows);
	BMessage inner;
	ASSERT_EQ(B_OK, message.FindMessage("window", &inner));
	BRect frame;
	ASSERT_EQ(B_OK, inner.FindRect("frame", &frame));
	EXPECT_EQ(4, frame.bottom);
	const void* data;
	ssize_t size;
	ASSERT_EQ(B_OK, message.FindData("blob", B_RAW_TYPE, 0, &data, &size));
	ASSERT_EQ(3, size);
	// Compared as bytes, since a string comparison would stop at the NUL in the middle.
	EXPECT_EQ(0, memcmp(data, "a\0b", 3));
	ASSERT_EQ(B_OK, message.FindData("blob", B_RAW_TYPE, 1, &data, &size));
	EXPECT_EQ(0, size);
	char* name;
	type_code type;
	// Fields keep the order they were added in: server 0, rows 1, tcp 2, ratio 3, window 4. The
	// second "rows" is an entry and takes no index.
	ASSERT_EQ(B_OK, message.GetInfo(B_ANY_TYPE, 4, &name, &type));
	EXPECT_STREQ("window", name);
}

// A message with content, so a failed Unflatten can be seen to leave it alone.
class UnflattenTarget : public ::testing::Test
{
protected:
	void SetUp() override { ASSERT_EQ(B_OK, fTarget.AddString("keep", "me")); }
	// Checks what, the field and the number of names, so leftovers of a half-read message would
	// show as well.
	void ExpectUntouched()
	{
		EXPECT_EQ(uint32('keep'), fTarget.what);
		EXPECT_TRUE(fTarget.HasString("keep"));
		EXPECT_EQ(1, fTarget.CountNames(B_ANY_TYPE));
	}

	BMessage fTarget{'keep'};
};

}  // namespace

TEST(MessageFlattenTest, HeaderFollowsTheDocumentedLayout)
{
	std::string bytes = Flat(BMessage('abcd'));
	ASSERT_EQ(28u, bytes.size());
	EXPECT_EQ("VMSG", bytes.substr(0, 4));
	EXPECT_EQ(1, bytes[4]);
	EXPECT_EQ(28, bytes[8]);
	// The checksum is stored in bytes 12 to 15, lowest first. Each goes through uint8 before it is
	// widened, because a signed char of 0x90 would otherwise become 0xFFFFFF90.
	EXPECT_EQ(Crc32(bytes, 16), uint32(uint8(bytes[12])) | uint32(uint8(bytes[13])) << 8 |
	                                uint32(uint8(bytes[14])) << 16 |
	                                uint32(uint8(bytes[15])) << 24);
	// 'abcd' is 0x61626364, so the lowest byte, 0x64 or 'd', comes first.
	EXPECT_EQ('d', bytes[16]) << "what is little-endian";
}

TEST(MessageFlattenTest, RoundTripsThroughBufferAndStream)
{
	BMessage message = Typical();
	std::string bytes = Flat(message);
	BMessage fromBuffer;
	// No length is passed, so the size declared in the header is what bounds the read.
	ASSERT_EQ(B_OK, fromBuffer.Unflatten(bytes.data()));
	ExpectTypical(fromBuffer);

	BMallocIO stream;
	ssize_t written = 0;
	ASSERT_EQ(B_OK, message.Flatten(&stream, &written));
	EXPECT_EQ(message.FlattenedSize(), written);
	// A second message right behind the first shows whether reading one from a stream takes bytes
	// from the next.
	ASSERT_EQ(B_OK, BMessage('two').Flatten(&stream));
	stream.Seek(0, SEEK_SET);
	BMessage fromStream;
	ASSERT_EQ(B_OK, fromStream.Unflatten(&stream));
	ExpectTypical(fromStream);
	EXPECT_EQ(written, stream.Position()) << "reads no more than the header declares";
	ASSERT_EQ(B_OK, fromStream.Unflatten(&stream));
	EXPECT_EQ(uint32('two'), fromStream.what);
	EXPECT_EQ(Flat(message), Flat(fromBuffer)) << "flattening is deterministic";
}

TEST(MessageFlattenTest, FlattenNeedsRoomAndArguments)
{
	BMessage message = Typical();
	// One byte short, the smallest shortage there is.
	std::string bytes(size_t(message.FlattenedSize()) - 1, '\0');
	EXPECT_EQ(B_NO_MEMORY, message.Flatten(bytes.data(), ssize_t(bytes.size())));
	EXPECT_EQ(B_BAD_VALUE, message.Flatten(static_cast<char*>(NULL), 100));
	EXPECT_EQ(B_BAD_VALUE, message.Flatten(static_cast<BDataIO*>(NULL)));

	char small[40];
	BMemoryIO full(small, sizeof(small));
	ssize_t written = 0;
	EXPECT_NE(B_OK, message.Flatten(&full, &written)) << "a full stream is reported";
	// The count covers what reached the stream before it was full, not what was asked for.
	EXPECT_EQ(40, written);
}

TEST_F(UnflattenTarget, EveryTruncationFails)
{
	std::string bytes = Flat(Typical());
	// Length 0 is included and the full length is not, as that one would succeed.
	for (size_t length = 0; length < bytes.size(); length++) {
		SCOPED_TRACE(length);
		EXPECT_NE(B_OK, fTarget.Unflatten(bytes.data(), ssize_t(length)));
		BMemoryIO stream(bytes.data(), length);
		EXPECT_NE(B_OK, fTarget.Unflatten(&stream));
		ExpectUntouched();
	}
}

TEST_F(UnflattenTarget, EveryCorruptedByteFails)
{
	std::string bytes = Flat(Typical());
	for (size_t at = 0; at < bytes.size(); at++) {
		// The lowest bit, the highest bit and all eight. XOR with a value other than zero always
		// changes the byte: 'V', 0x56, becomes 0x57 with 0x01.
		for (uint8 flip : {0x01, 0x80, 0xFF}) {
			std::string corrupt = bytes;
			corrupt[at] = char(uint8(corrupt[at]) ^ flip);
			EXPECT_NE(B_OK, fTarget.Unflatten(corrupt.data(), ssize_t(corrupt.size())))
			    << "byte " << at << " flipped by " << int(flip);
		}
	}
	ExpectUntouched();
}

TEST_F(UnflattenTarget, ForgedSizesAndCountsAreRefused)
{
	struct Case
	{
		const char* label;
		std::string bytes;
	};
	std::string hugeTotal = Flat(BMessage('x'));
	// The 28 bytes now claim to be 4294967295 long.
	Set32(hugeTotal, 8, 0xFFFFFFFFu);
	std::string hugeFieldCount = Seal(Header(0, 0x7FFFFFFFu));
	std::string hugeFixed = Header(0, 1);
	FieldHeader(hugeFixed, B_RAW_TYPE, true, "f", 0xFFFFFFFFu);
	// Count and entry size are both 0xFFFFFFFF. Multiplied in 32 bits they wrap to 1, which would
	// seem to fit the input.
	Put32(hugeFixed, 0xFFFFFFFFu);
	std::string hugeVariable = Header(0, 1);
	// Every variable entry starts with a size of four bytes, and 0x40000000 * 4 wraps to 0 in 32
	// bits.
	FieldHeader(hugeVariable, B_RAW_TYPE, false, "v", 0x40000000u);
	std::string hugeEntry = Header(0, 1);
	FieldHeader(hugeEntry, B_RAW_TYPE, false, "e", 1);
	// Close enough to the top that adding it to an offset of 16 or more wraps around in 32 bits
	// and points backwards.
	Put32(hugeEntry, 0xFFFFFFF0u);
	std::string longName = Header(0, 1);
	FieldHeader(longName, B_RAW_TYPE, false, "", 1);
	// Patches the name's length in the field header just built: 200 bytes are claimed where only a
	// few follow.
	longName[longName.size() - 7] = char(200);
	std::string zeroItems = Header(0, 1);
	FieldHeader(zeroItems, B_RAW_TYPE, true, "z", 0x7FFFFFFFu);
	// Entries of size 0 need no data, so no count, however large, exceeds the input; the parser
	// has to refuse the zero itself.
	Put32(zeroItems, 0);
	// Each of the two fields is valid alone; only the repeated name is wrong.
	std::string duplicate = Header(0, 2);
	for (int i = 0; i < 2; i++) {
		FieldHeader(duplicate, B_INT8_TYPE, true, "d", 1);
		Put32(duplicate, 1);
		duplicate.push_back(1);
	}
	std::string badInt = Header(0, 1);
	FieldHeader(badInt, B_INT32_TYPE, true, "i", 1);
	// The declared size matches the two bytes that follow, so only the rule that an int32 has four
	// can refuse it.
	Put32(badInt, 2);
	badInt += "ab";
	std::string unterminated = Header(0, 1);
	FieldHeader(unterminated, B_STRING_TYPE, false, "s", 1);
	// Three bytes declared and three present: the bounds are right and just the closing NUL is
	// lacking.
	Put32(unterminated, 3);
	unterminated += "abc";
	std::string tooMany = Header(0, 1);
	FieldHeader(tooMany, B_UINT8_TYPE, true, "u", uint32(BMessage::kMaxEntries) + 1);
	Put32(tooMany, 1);
	tooMany.append(size_t(BMessage::kMaxEntries) + 1, '\x01');
	std::string trailing = Header(0, 0) + "junk";
	// Declares one field and ends where it should begin.
	std::string zeroFields = Header(0, 1);

	Case cases[] = {
	    {"total size beyond the input", hugeTotal},
	    {"field count beyond the input", hugeFieldCount},
	    {"fixed entries beyond the input", Seal(hugeFixed)},
	    {"variable entry count beyond the input", Seal(hugeVariable)},
	    {"entry size beyond the input", Seal(hugeEntry)},
	    {"name beyond the input", Seal(longName)},
	    {"fixed field of empty entries", Seal(zeroItems)},
	    {"duplicate field name", Seal(duplicate)},
	    {"int32 of two bytes", Seal(badInt)},
	    {"string without NUL", Seal(unterminated)},
	    {"bytes after the last field", Seal(trailing)},
	    {"missing field", Seal(zeroFields)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.label);
		EXPECT_NE(B_OK, fTarget.Unflatten(c.bytes.data(), ssize_t(c.bytes.size())));
		BMemoryIO stream(c.bytes.data(), c.bytes.size());
		EXPECT_NE(B_OK, fTarget.Unflatten(&stream));
	}
	ExpectUntouched();
}

TEST_F(UnflattenTarget, NestingIsBounded)
{
	// The deepest allowed chain builds, flattens and reads back.
	BMessage chain('leaf');
	// The leaf has depth 0 and each pass adds one level, so the chain ends at exactly
	// kMaxNestingDepth.
	for (int32 depth = 1; depth <= BMessage::kMaxNestingDepth; depth++) {
		BMessage outer('node');
		ASSERT_EQ(B_OK, outer.AddMessage("child", &chain)) << depth;
		chain = outer;
	}
	std::string bytes = Flat(chain);
	BMessage copy;
	ASSERT_EQ(B_OK, copy.Unflatten(bytes.data(), ssize_t(bytes.size())));
	BMessage tooDeep;
	EXPECT_EQ(B_BAD_VALUE, tooDeep.AddMessage("child", &chain));
	EXPECT_TRUE(tooDeep.IsEmpty());
	// Replacing is held to the same bound as adding.
	BMessage holder;
	// The refused add left tooDeep empty, so here it serves as a small, valid child.
	ASSERT_EQ(B_OK, holder.AddMessage("child", &tooDeep));
	std::string before = Flat(holder);
	EXPECT_EQ(B_BAD_VALUE, holder.ReplaceMessage("child", &chain));
	// Equal bytes show that the refused replacement left the old child in place.
	EXPECT_EQ(before, Flat(holder));

	// Forged: a message whose nested entry claims to be as deep as its parent,
	// the shape a message holding itself would take.
	std::string inner = Seal(Header(1, 0));
	std::string outer = Header(1, 1);
	FieldHeader(outer, B_MESSAGE_TYPE, false, "self", 1);
	Put32(outer, uint32(inner.size()));
	outer += inner;
	outer = Seal(outer);
	EXPECT_NE(B_OK, fTarget.Unflatten(outer.data(), ssize_t(outer.size())));
	std::string declaredTooDeep = Seal(Header(uint16(BMessage::kMaxNestingDepth + 1), 0));
	EXPECT_NE(B_OK, fTarget.Unflatten(declaredTooDeep.data(), ssize_t(declaredTooDeep.size())));
	ExpectUntouched();
}

TEST_F(UnflattenTarget, RandomInputFails)
{
	// A fixed seed makes every run try the same inputs, so a failing round can be repeated.
	std::mt19937 random(20261222);
	std::string valid = Flat(Typical());
	for (int round = 0; round < 3000; round++) {
		// 0 to 199 random bytes. Every second round puts 16 to 31 bytes of a valid message in
		// front, enough for the magic, the total size and the checksum, and at most three bytes
		// past the 28-byte header.
		std::string bytes(random() % 200, '\0');
		for (char& c : bytes)
			c = char(random());
		// Half the inputs start like a message, so the parser gets past the magic.
		if (round % 2 == 0)
			bytes = valid.substr(0, 16 + random() % 16) + bytes;
		EXPECT_NE(B_OK, fTarget.Unflatten(bytes.data(), ssize_t(bytes.size())));
		BMemoryIO stream(bytes.data(), bytes.size());
		EXPECT_NE(B_OK, fTarget.Unflatten(&stream));
	}
	ExpectUntouched();
}

TEST_F(UnflattenTarget, StreamWithHugeDeclaredSizeEndsAtItsEnd)
{
	std::string bytes = Flat(Typical());
	// The largest size a header may declare, so the size itself passes and the read has to notice
	// that the stream ends first.
	Set32(bytes, 8, uint32(BMessage::kMaxFlattenedSize));
	BMemoryIO stream(bytes.data(), bytes.size());
	EXPECT_EQ(B_BAD_DATA, fTarget.Unflatten(&stream));
	// One past the limit.
	Set32(bytes, 8, uint32(BMessage::kMaxFlattenedSize + 1));
	BMemoryIO tooLarge(bytes.data(), bytes.size());
	EXPECT_EQ(B_BAD_DATA, fTarget.Unflatten(&tooLarge));
	BMemoryIO empty("", 0);
	EXPECT_EQ(B_NOT_A_MESSAGE, fTarget.Unflatten(&empty));
	// 31 is the length of the text without its NUL.
	EXPECT_EQ(B_NOT_A_MESSAGE, fTarget.Unflatten("not a message at all, just text", 31));
	EXPECT_EQ(B_BAD_VALUE, fTarget.Unflatten(static_cast<const char*>(NULL)));
	ExpectUntouched();
}

TEST(MessageFlattenTest, EachLevelOfADeepMessageComesOutAndGoesBackWhole)
{
	// The chain's levels each hold a marker and the next level down.
	BMessage chain('leaf');
	ASSERT_EQ(B_OK, chain.AddString("payload", std::string(4096, 'p')));
	for (int32 depth = 1; depth <= BMessage::kMaxNestingDepth; depth++) {
		BMessage outer('node');
		ASSERT_EQ(B_OK, outer.AddInt32("depth", depth));
		ASSERT_EQ(B_OK, outer.AddMessage("child", &chain));
		chain = outer;
	}
	std::string original = Flat(chain);

	// Down the chain, changing the marker of every level on the way back up.
	std::vector<BMessage> levels{chain};
	BMessage next;
	while (levels.back().FindMessage("child", &next) == B_OK)
		levels.push_back(next);
	// levels[0] is the outermost message and the last one the leaf, hence one more than the depth.
	ASSERT_EQ(size_t(BMessage::kMaxNestingDepth + 1), levels.size());
	EXPECT_EQ(uint32('leaf'), levels.back().what);
	// Works from the innermost level outwards: a level must have its own changes before it goes
	// into its holder, or the holder would keep the old content.
	for (size_t i = levels.size() - 1; i > 0; i--) {
		BMessage& holder = levels[i - 1];
		// levels[i - 1] gets -i, so the outermost holds -1 and the reading loop further down finds
		// -1, -2 and so on as it descends.
		ASSERT_EQ(B_OK, holder.ReplaceInt32("depth", -int32(i)));
		ASSERT_EQ(B_OK, holder.ReplaceMessage("child", &levels[i])) << i;
	}
	std::string changed = Flat(levels[0]);
	// An int32 takes the place of an int32 and each child keeps its size, so the total cannot
	// change.
	ASSERT_EQ(original.size(), changed.size());
	// The checksums, which take those of the levels below into account
	// rather than summing their bytes again, are those of every level's bytes.
	for (size_t at = changed.find("VMSG"); at != std::string::npos;
	     at = changed.find("VMSG", at + 1)) {
		// Cuts out one level, from its magic for as many bytes as its header declares at offset 8;
		// the levels nested in it are part of that.
		std::string level = changed.substr(at, Get32(changed, at + 8));
		std::string resealed = Seal(level);
		EXPECT_EQ(level.substr(12, 4), resealed.substr(12, 4)) << "level at " << at;
	}

	// What went back is a valid message all the way down, checksums included.
	BMessage reread;
	ASSERT_EQ(B_OK, reread.Unflatten(changed.data(), ssize_t(changed.size())));
	BMessage level = reread;
	for (int32 i = 1; i <= BMessage::kMaxNestingDepth; i++) {
		int32 depth = 0;
		ASSERT_EQ(B_OK, level.FindInt32("depth", &depth));
		EXPECT_EQ(-i, depth);
		ASSERT_EQ(B_OK, level.FindMessage("child", &next));
		const void* data;
		ssize_t size;
		// Takes the child's stored bytes as they are, and the Unflatten below checks them as a
		// message in their own right.
		ASSERT_EQ(B_OK, level.FindData("child", B_MESSAGE_TYPE, &data, &size));
		BMessage checked;
		EXPECT_EQ(B_OK, checked.Unflatten(static_cast<const char*>(data), size)) << i;
		// After the last pass this is the leaf, which holds the payload in place of a depth.
		level = next;
	}
	std::string payload;
	EXPECT_EQ(B_OK, level.FindString("payload", &payload));
	EXPECT_EQ(4096u, payload.size());
}

namespace {

// "f" and the number; built in two steps, which g++ 12 does not misread as
// an overlapping copy.
std::string FieldName(int i)
{
	std::string name = "f";
	name += std::to_string(i);
	return name;
}

}  // namespace

TEST(MessageFlattenTest, ManyFieldsAreFoundByNameThroughEveryChange)
{
	// Enough fields that a message looks them up by name rather than walking.
	const int kFields = 200;
	BMessage message;
	for (int i = 0; i < kFields; i++)
		ASSERT_EQ(B_OK, message.AddInt32(FieldName(i).c_str(), i));
	// Expects the fields numbered from up to but not including to, with field i at index i - from:
	// once ten are removed, f10 is at index 0.
	auto expectFields = [](const BMessage& m, int from, int to) {
		for (int i = from; i < to; i++) {
			int32 value = -1;
			ASSERT_EQ(B_OK, m.FindInt32(FieldName(i).c_str(), &value)) << i;
			EXPECT_EQ(i, value);
			char* name;
			type_code type;
			ASSERT_EQ(B_OK, m.GetInfo(B_ANY_TYPE, i - from, &name, &type));
			EXPECT_EQ(FieldName(i), name);
		}
		EXPECT_FALSE(m.HasInt32("missing"));
		EXPECT_EQ(to - from, m.CountNames(B_ANY_TYPE));
	};
	expectFields(message, 0, kFields);

	// Copying, assigning and unflattening each have to leave a message that finds its fields by
	// name, so all three are checked in full.
	BMessage copy(message);
	BMessage assigned;
	assigned = message;
	std::string bytes = Flat(message);
	BMessage read;
	ASSERT_EQ(B_OK, read.Unflatten(bytes.data(), ssize_t(bytes.size())));
	for (const BMessage* m : {&copy, &assigned, &read})
		expectFields(*m, 0, kFields);

	// Removing the first fields moves every other one.
	for (int i = 0; i < 10; i++)
		ASSERT_EQ(B_OK, message.RemoveName(FieldName(i).c_str()));
	expectFields(message, 10, kFields);
	EXPECT_FALSE(message.HasInt32("f0"));
	ASSERT_EQ(B_OK, message.ReplaceInt32("f150", 150));
	// f5 was removed above, so this creates the field again instead of adding a second entry.
	ASSERT_EQ(B_OK, message.AddInt32("f5", 5));
	int32 value;
	EXPECT_EQ(B_OK, message.FindInt32("f5", &value));
	// A field has one type for all its entries, and f20 already holds an int32.
	EXPECT_EQ(B_BAD_TYPE, message.AddString("f20", "twenty"));
	message.MakeEmpty();
	EXPECT_FALSE(message.HasInt32("f150"));
	// With no fields left even index 0 is out of range; the outputs may be NULL when only the
	// status matters.
	EXPECT_EQ(B_BAD_TYPE, message.GetInfo(B_ANY_TYPE, 0, NULL, NULL));
}
