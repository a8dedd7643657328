/*
 * Checks that one node at a time holds the lock on a file, whether the rival is the same object,
 * another BNode in this process or another process. The fixture makes a new file for each test,
 * and LockingChild plays the other process. A held lock gives B_BUSY.
 */
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include <Node.h>

#include "support/LockingChild.h"
#include "support/TempDirectory.h"

namespace {

class NodeLock : public testing::Test
{
protected:
	void SetUp() override
	{
		fFile = fDirectory / "node";
		int descriptor = open(fFile.c_str(), O_CREAT | O_WRONLY, 0644);
		ASSERT_GE(descriptor, 0);
		close(descriptor);
	}

	TempDirectory fDirectory;
	std::string fFile;
};

TEST_F(NodeLock, TheHolderCannotLockTwiceAndUnlocksOnce)
{
	BNode node(fFile.c_str());
	ASSERT_EQ(node.Lock(), B_OK);
	EXPECT_EQ(node.Lock(), B_BUSY);
	EXPECT_EQ(node.Unlock(), B_OK);
	EXPECT_EQ(node.Unlock(), B_BAD_VALUE);
}

TEST_F(NodeLock, AnotherNodeObjectInThisProcessIsRefused)
{
	BNode first(fFile.c_str());
	BNode second(fFile.c_str());
	ASSERT_EQ(first.Lock(), B_OK);
	EXPECT_EQ(second.Lock(), B_BUSY);
	ASSERT_EQ(first.Unlock(), B_OK);
	ASSERT_EQ(second.Lock(), B_OK);
	// Destroying the holder releases its lock.
	{
		// This node is refused and then destroyed, which must not release the lock that second
		// holds.
		BNode third(fFile.c_str());
		EXPECT_EQ(third.Lock(), B_BUSY);
	}
	second.Unset();
	BNode fourth(fFile.c_str());
	EXPECT_EQ(fourth.Lock(), B_OK);
}

TEST_F(NodeLock, ALockHeldByAnotherProcessFailsAtOnce)
{
	LockingChild child;
	ASSERT_EQ(child.Start(fFile), B_OK);
	BNode node(fFile.c_str());
	EXPECT_EQ(node.Lock(), B_BUSY);
	child.Release();
	// The node that was refused gets the lock once the child has let go.
	EXPECT_EQ(node.Lock(), B_OK);
}

TEST_F(NodeLock, AnotherProcessCannotTakeOurLock)
{
	BNode node(fFile.c_str());
	ASSERT_EQ(node.Lock(), B_OK);
	LockingChild child;
	// Start() reports how the child's own attempt to lock went.
	EXPECT_EQ(child.Start(fFile), B_BUSY);
}

TEST_F(NodeLock, AnUnopenedNodeCannotLock)
{
	BNode node;
	EXPECT_EQ(node.Lock(), B_NO_INIT);
	EXPECT_EQ(node.Unlock(), B_NO_INIT);
}

}  // namespace
