/*
 * Checks BNode's attribute calls against the extended attributes of a real file. The fixture
 * creates an empty file and sets fNode to it; the tests write, read, list and remove attributes
 * through that node, and some call getxattr() or setxattr() on the same file to see or plant what
 * is stored. On disk an attribute has "user." before its name and a four byte type code before its
 * value. The last two tests do without the fixture, for a file system that refuses user attributes
 * and for a node that is not set.
 */
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include <Node.h>
#include <TypeConstants.h>

#include "support/TempDirectory.h"

namespace {

class NodeAttribute : public testing::Test
{
protected:
	void SetUp() override
	{
		// A skip or a fatal failure in SetUp() keeps the test body from running, so the tests can
		// rely on fNode being set.
		if (!fDirectory.Supported())
			GTEST_SKIP() << "no user extended attributes under " << fDirectory.Path();
		fFile = fDirectory / "node";
		int descriptor = open(fFile.c_str(), O_CREAT | O_WRONLY, 0644);
		ASSERT_GE(descriptor, 0);
		close(descriptor);
		ASSERT_EQ(fNode.SetTo(fFile.c_str()), B_OK);
	}

	// Takes size and type from GetAttrInfo() and then expects one ReadAttr() to deliver the whole
	// value. Bytes the read leaves alone stay '?' and show up in the caller's comparison.
	std::string Read(const char* name)
	{
		attr_info info;
		EXPECT_EQ(fNode.GetAttrInfo(name, &info), B_OK);
		std::string value(info.size, '?');
		EXPECT_EQ(fNode.ReadAttr(name, info.type, 0, value.data(), value.size()), info.size);
		return value;
	}

	TempDirectory fDirectory;
	std::string fFile;
	BNode fNode;
};

struct ValueCase
{
	type_code type;
	std::string bytes;
};

// Values holding a NUL are given with their length, as the literal alone would end at the first
// one: "hello\0" with 6 keeps its terminator as part of the value.
const ValueCase kValueCases[] = {
    {B_INT32_TYPE, std::string("\x01\x02\x03\x04", 4)},
    {B_STRING_TYPE, std::string("hello\0", 6)},
    {B_RAW_TYPE, std::string("\0\0\xff\0", 4)},
    {B_BOOL_TYPE, std::string(1, '\1')},
    {B_STRING_TYPE, std::string()},
    {B_MIME_TYPE, std::string(3000, 'm')},
};

TEST_F(NodeAttribute, ValuesComeBackWithTheirTypeAndBytes)
{
	int n = 0;
	for (const ValueCase& c : kValueCases) {
		// Each case gets a name of its own, value0, value1 and so on, so none replaces the value
		// of another.
		std::string name = "value" + std::to_string(n++);
		ASSERT_EQ(fNode.WriteAttr(name.c_str(), c.type, 0, c.bytes.data(), c.bytes.size()),
		          static_cast<ssize_t>(c.bytes.size()));
		attr_info info;
		ASSERT_EQ(fNode.GetAttrInfo(name.c_str(), &info), B_OK);
		EXPECT_EQ(info.type, c.type) << name;
		EXPECT_EQ(info.size, static_cast<off_t>(c.bytes.size())) << name;
		EXPECT_EQ(Read(name.c_str()), c.bytes) << name;
	}
}

TEST_F(NodeAttribute, OnDiskTheTypeCodeLeadsTheValue)
{
	int32 value = 0x11223344;
	ASSERT_EQ(fNode.WriteAttr("count", B_INT32_TYPE, 0, &value, sizeof(value)), 4);
	char raw[16];
	// Eight bytes: four of type code and four of value.
	ASSERT_EQ(getxattr(fFile.c_str(), "user.count", raw, sizeof(raw)), 8);
	// B_INT32_TYPE is the code 'LONG', stored with its most significant byte first so that it
	// reads as text. The value after it keeps the byte order of the machine, hence the memcmp with
	// the variable itself.
	EXPECT_EQ(std::string(raw, 4), "LONG");
	EXPECT_EQ(memcmp(raw + 4, &value, 4), 0);
}

TEST_F(NodeAttribute, ShortForeignValuesReadAsRawBytes)
{
	// Two bytes are too few to hold a type code, so both must count as data.
	ASSERT_EQ(setxattr(fFile.c_str(), "user.foreign", "ab", 2, 0), 0);
	attr_info info;
	ASSERT_EQ(fNode.GetAttrInfo("foreign", &info), B_OK);
	EXPECT_EQ(info.type, static_cast<uint32>(B_RAW_TYPE));
	EXPECT_EQ(Read("foreign"), "ab");
}

TEST_F(NodeAttribute, WritesAtAnOffsetKeepTheRestAndOffsetZeroReplaces)
{
	ASSERT_EQ(fNode.WriteAttr("a", B_RAW_TYPE, 0, "abcdef", 6), 6);
	// Bytes 2 and 3 are replaced and the length stays 6, although the type differs from the first
	// write.
	ASSERT_EQ(fNode.WriteAttr("a", B_STRING_TYPE, 2, "XY", 2), 2);
	EXPECT_EQ(Read("a"), "abXYef");
	// Offset 8 lies past the six bytes there are: bytes 6 and 7 are filled with zeros and the
	// value grows to 9.
	ASSERT_EQ(fNode.WriteAttr("a", B_RAW_TYPE, 8, "Z", 1), 1);
	EXPECT_EQ(Read("a"), std::string("abXYef\0\0Z", 9));
	// A write at offset 0 replaces the whole value; overwriting in place would leave "qbXYef".
	ASSERT_EQ(fNode.WriteAttr("a", B_RAW_TYPE, 0, "q", 1), 1);
	EXPECT_EQ(Read("a"), "q");
}

TEST_F(NodeAttribute, ReadsPastTheEndGiveWhatIsThere)
{
	ASSERT_EQ(fNode.WriteAttr("a", B_RAW_TYPE, 0, "abcdef", 6), 6);
	char buffer[8];
	// Only 6 - 4 = 2 bytes remain, so the result is 2 although the buffer holds 8.
	EXPECT_EQ(fNode.ReadAttr("a", B_RAW_TYPE, 4, buffer, sizeof(buffer)), 2);
	EXPECT_EQ(std::string(buffer, 2), "ef");
	// Offset 6 is exactly the end and 100 far beyond it; both read nothing and are no error,
	// unlike the negative offset.
	EXPECT_EQ(fNode.ReadAttr("a", B_RAW_TYPE, 6, buffer, sizeof(buffer)), 0);
	EXPECT_EQ(fNode.ReadAttr("a", B_RAW_TYPE, 100, buffer, sizeof(buffer)), 0);
	EXPECT_EQ(fNode.ReadAttr("a", B_RAW_TYPE, -1, buffer, sizeof(buffer)), B_BAD_VALUE);
	// Asking for nothing needs no buffer, even inside the value.
	EXPECT_EQ(fNode.ReadAttr("a", B_RAW_TYPE, 1, NULL, 0), 0);
}

TEST_F(NodeAttribute, MissingAttributesAreNotFound)
{
	char buffer[4];
	attr_info info;
	EXPECT_EQ(fNode.ReadAttr("none", B_RAW_TYPE, 0, buffer, sizeof(buffer)), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(fNode.GetAttrInfo("none", &info), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(fNode.RemoveAttr("none"), B_ENTRY_NOT_FOUND);

	ASSERT_EQ(fNode.WriteAttr("gone", B_RAW_TYPE, 0, "x", 1), 1);
	EXPECT_EQ(fNode.RemoveAttr("gone"), B_OK);
	EXPECT_EQ(fNode.GetAttrInfo("gone", &info), B_ENTRY_NOT_FOUND);
}

TEST_F(NodeAttribute, NamesOfAnyContentUpToTheLimitWork)
{
	// The last name is the longest allowed: with the five bytes of "user." and a closing NUL it
	// fills B_ATTR_NAME_LENGTH exactly.
	const std::string kNames[] = {
	    "a:b",    "tab::0:title",      "with space",
	    "sl/ash", "\xc3\xa9t\xc3\xa9", std::string(B_ATTR_NAME_LENGTH - 6, 'n')};
	for (const std::string& name : kNames) {
		ASSERT_EQ(fNode.WriteAttr(name.c_str(), B_RAW_TYPE, 0, "v", 1), 1) << name;
		EXPECT_EQ(Read(name.c_str()), "v") << name;
	}
	// One byte more than the longest name above.
	std::string tooLong(B_ATTR_NAME_LENGTH - 5, 'n');
	EXPECT_EQ(fNode.WriteAttr(tooLong.c_str(), B_RAW_TYPE, 0, "v", 1), B_NAME_TOO_LONG);
	EXPECT_EQ(fNode.WriteAttr("", B_RAW_TYPE, 0, "v", 1), B_BAD_VALUE);
	EXPECT_EQ(fNode.WriteAttr(NULL, B_RAW_TYPE, 0, "v", 1), B_BAD_VALUE);
}

TEST_F(NodeAttribute, OversizedValuesFailAndWriteNothing)
{
	std::string big(70000, 'b');
	// 70000 bytes exceed the 64 KiB that Linux allows for one attribute value. Only the sign is
	// checked, so any error code will do.
	EXPECT_LT(fNode.WriteAttr("big", B_STRING_TYPE, 0, big.data(), big.size()), 0);
	// One byte at an offset of 2^40 would need a gap of a terabyte before it, so the offset itself
	// is refused.
	EXPECT_EQ(fNode.WriteAttr("big", B_STRING_TYPE, 1LL << 40, "x", 1), B_BAD_VALUE);
	attr_info info;
	EXPECT_EQ(fNode.GetAttrInfo("big", &info), B_ENTRY_NOT_FOUND);
}

TEST_F(NodeAttribute, TheWalkListsEachOfOurAttributesOnce)
{
	const std::set<std::string> kNames = {"one", "two", "three:x", "four::07"};
	for (const std::string& name : kNames)
		ASSERT_EQ(fNode.WriteAttr(name.c_str(), B_RAW_TYPE, 0, "v", 1), 1);
	// Attributes of other namespaces are not ours; root may set trusted ones.
	setxattr(fFile.c_str(), "trusted.other", "v", 1, 0);

	// The second round shows that RewindAttrs() starts the walk afresh after it has run to its
	// end.
	for (int round = 0; round < 2; round++) {
		ASSERT_EQ(fNode.RewindAttrs(), B_OK);
		std::set<std::string> seen;
		// GetNextAttrName() is given no length, so the buffer must have room for the longest name.
		char name[B_ATTR_NAME_LENGTH];
		status_t status;
		// The insert reports a name that comes twice, which comparing the sets afterwards would
		// hide. The walk's order is left open.
		while ((status = fNode.GetNextAttrName(name)) == B_OK)
			EXPECT_TRUE(seen.insert(name).second) << name;
		EXPECT_EQ(status, B_ENTRY_NOT_FOUND);
		EXPECT_EQ(seen, kNames);
	}
	EXPECT_EQ(fNode.GetNextAttrName(NULL), B_BAD_VALUE);
}

TEST_F(NodeAttribute, TheWalkStartsByItselfAndSeesRemovals)
{
	ASSERT_EQ(fNode.WriteAttr("only", B_RAW_TYPE, 0, "v", 1), 1);
	char name[B_ATTR_NAME_LENGTH];
	// No RewindAttrs() comes first: a walk on a freshly set node begins at the first attribute.
	ASSERT_EQ(fNode.GetNextAttrName(name), B_OK);
	EXPECT_STREQ(name, "only");
	ASSERT_EQ(fNode.RemoveAttr("only"), B_OK);
	ASSERT_EQ(fNode.RewindAttrs(), B_OK);
	EXPECT_EQ(fNode.GetNextAttrName(name), B_ENTRY_NOT_FOUND);
}

TEST(NodeAttributeRefusal, AFileSystemWithoutUserAttributesGivesUnsupported)
{
	// procfs keeps no user attributes.
	BNode node("/proc/version");
	// Opening the node works, so the errors below come from the attribute calls. The walk differs
	// from them: it ends at once, as if there were no attributes.
	ASSERT_EQ(node.InitCheck(), B_OK);
	char buffer[4];
	attr_info info;
	EXPECT_EQ(node.WriteAttr("a", B_RAW_TYPE, 0, "v", 1), B_UNSUPPORTED);
	EXPECT_EQ(node.ReadAttr("a", B_RAW_TYPE, 0, buffer, sizeof(buffer)), B_UNSUPPORTED);
	EXPECT_EQ(node.GetAttrInfo("a", &info), B_UNSUPPORTED);
	ASSERT_EQ(node.RewindAttrs(), B_OK);
	char name[B_ATTR_NAME_LENGTH];
	EXPECT_EQ(node.GetNextAttrName(name), B_ENTRY_NOT_FOUND);
}

TEST(NodeAttributeRefusal, AnUnsetNodeRefusesEverything)
{
	BNode node;
	char buffer[4];
	attr_info info;
	EXPECT_EQ(node.InitCheck(), B_NO_INIT);
	EXPECT_EQ(node.WriteAttr("a", B_RAW_TYPE, 0, "v", 1), B_NO_INIT);
	EXPECT_EQ(node.ReadAttr("a", B_RAW_TYPE, 0, buffer, sizeof(buffer)), B_NO_INIT);
	EXPECT_EQ(node.GetAttrInfo("a", &info), B_NO_INIT);
	EXPECT_EQ(node.RewindAttrs(), B_NO_INIT);
	// A failed SetTo() leaves its own error as the node's state: the next call returns
	// B_ENTRY_NOT_FOUND where those before returned B_NO_INIT.
	EXPECT_EQ(node.SetTo("/nonexistent/vantarel"), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(node.RemoveAttr("a"), B_ENTRY_NOT_FOUND);
}

}  // namespace
