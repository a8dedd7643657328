/*
 * Checks that a locker is recursive for its holder and exclusive towards other threads, that the
 * scoped lock releases once, and that thread ids and the clock behave. Worker threads store their
 * results in captured locals, which the test reads only after join(), so those reads need no lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <Autolock.h>
#include <Locker.h>
#include <OS.h>

TEST(LockerTest, TheHolderMayLockAgainAndNeedsAsManyUnlocks)
{
	BLocker locker("test");
	EXPECT_STREQ("test", locker.Name());
	EXPECT_EQ(-1, locker.LockingThread());
	ASSERT_TRUE(locker.Lock());
	ASSERT_TRUE(locker.Lock());
	// The holder never has to wait, so even a zero timeout succeeds. It counts as a third lock and
	// needs a third Unlock().
	EXPECT_EQ(B_OK, locker.LockWithTimeout(0));
	EXPECT_EQ(3, locker.CountLocks());
	EXPECT_TRUE(locker.IsLocked());
	EXPECT_EQ(find_thread(NULL), locker.LockingThread());
	locker.Unlock();
	locker.Unlock();
	EXPECT_TRUE(locker.IsLocked());
	locker.Unlock();
	EXPECT_FALSE(locker.IsLocked());
	EXPECT_EQ(0, locker.CountLocks());
}

TEST(LockerTest, OtherThreadsWaitTimeOutAndSeeItUnlocked)
{
	BLocker locker;
	ASSERT_TRUE(locker.Lock());
	// Both start with the value that is not expected, so a thread that failed to set them would be
	// noticed.
	status_t whileHeld = B_OK;
	bool seenLocked = true;
	std::thread other([&] {
		seenLocked = locker.IsLocked();
		whileHeld = locker.LockWithTimeout(10000);
		// Not the holder: this must not release the lock.
		locker.Unlock();
	});
	other.join();
	EXPECT_EQ(B_TIMED_OUT, whileHeld);
	EXPECT_FALSE(seenLocked) << "IsLocked speaks for the calling thread";
	EXPECT_EQ(1, locker.CountLocks());
	EXPECT_EQ(find_thread(NULL), locker.LockingThread());

	status_t afterRelease = B_ERROR;
	std::thread waiter([&] {
		afterRelease = locker.LockWithTimeout(B_INFINITE_TIMEOUT);
		locker.Unlock();
	});
	// The waiter may reach the lock before or after this release. Both orders must end in B_OK, so
	// the result does not depend on scheduling.
	locker.Unlock();
	waiter.join();
	EXPECT_EQ(B_OK, afterRelease);
}

TEST(LockerTest, ExcludesOtherThreads)
{
	BLocker locker;
	int counter = 0;
	std::vector<std::thread> threads;
	for (int t = 0; t < 8; t++) {
		threads.emplace_back([&] {
			for (int i = 0; i < 2000; i++) {
				BAutolock lock(locker);
				ASSERT_TRUE(lock.IsLocked());
				// A plain int on purpose: without exclusion, increments from two threads could
				// overwrite each other and the sum would fall short of 16000.
				counter++;
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(8 * 2000, counter);
	EXPECT_EQ(-1, locker.LockingThread());
}

TEST(LockerTest, AutolockReleasesEarlyOnce)
{
	BLocker locker;
	{
		BAutolock lock(&locker);
		EXPECT_EQ(1, locker.CountLocks());
		lock.Unlock();
		EXPECT_FALSE(lock.IsLocked());
		EXPECT_EQ(0, locker.CountLocks());
	}
	EXPECT_EQ(0, locker.CountLocks()) << "the destructor does not unlock twice";
	BAutolock none(static_cast<BLocker*>(NULL));
	EXPECT_FALSE(none.IsLocked());
}

TEST(OSTest, ThreadIdsAreStableAndDistinct)
{
	thread_id mine = find_thread(NULL);
	EXPECT_GT(mine, 0);
	EXPECT_EQ(mine, find_thread(NULL));
	// Sized in advance, so each thread writes its own element and the storage never moves.
	std::vector<thread_id> ids(4);
	std::vector<std::thread> threads;
	for (size_t i = 0; i < ids.size(); i++)
		threads.emplace_back([&ids, i] { ids[i] = find_thread(NULL); });
	for (std::thread& thread : threads)
		thread.join();
	for (size_t i = 0; i < ids.size(); i++) {
		EXPECT_NE(mine, ids[i]);
		for (size_t j = 0; j < i; j++)
			EXPECT_NE(ids[j], ids[i]);
	}
	EXPECT_EQ(B_NAME_NOT_FOUND, find_thread("main"));
}

TEST(OSTest, ClockAdvancesAcrossASnooze)
{
	bigtime_t before = system_time();
	ASSERT_EQ(B_OK, snooze(2000));
	// A snooze may last longer than asked but not shorter, hence no upper bound.
	EXPECT_GE(system_time() - before, 2000);
	EXPECT_EQ(B_BAD_VALUE, snooze(-1));
}
