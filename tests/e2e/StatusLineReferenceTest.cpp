// The status line reference a dashboard reads the window with. A program
// started again makes a second dashboard, and with it a second reference,
// while the first one still lives: each must draw in its own window.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StatusLineReference.h"

namespace {

TEST(StatusLineReferenceTest, TwoReferencesAtOnceEachDrawTheirOwnText)
{
	auto first = std::make_unique<StatusLineReference>();
	ASSERT_EQ(first->InitCheck(), B_OK);
	std::vector<uint32> ready = first->Pixels("Ready.");
	ASSERT_FALSE(ready.empty());

	StatusLineReference second;
	ASSERT_EQ(second.InitCheck(), B_OK);
	std::vector<uint32> connected = second.Pixels("Successfully connected.");
	ASSERT_FALSE(connected.empty());
	EXPECT_NE(connected, ready) << "the second reference drew in the first one's window";
	EXPECT_EQ(first->Pixels("Successfully connected."), connected);

	first.reset();
	EXPECT_EQ(second.Pixels("Ready."), ready) << "the second reference outlives the first";
}

}  // namespace
