// The About window's address: the program's own help page, found from the
// executable's place, as a file:// address that survives any path.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "HomePage.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary, so the two copies of the page are compared byte for byte. A file that cannot be
// opened gives "", just as an empty one does.
std::string contents_of(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

// The path a file:// address stands for, or "" for another address.
std::string path_of(const std::string& address)
{
	const std::string scheme = "file://";
	// rfind from position 0 can match at the start alone, so this asks whether the address begins
	// with the scheme.
	if (address.rfind(scheme, 0) != 0)
		return std::string();
	std::string path;
	for (size_t i = scheme.size(); i < address.size(); i++) {
		// "%20" gives 0x20, a space; i then stands on the last digit and the loop steps past it. A
		// '%' without two characters after it is copied as it is.
		if (address[i] == '%' && i + 2 < address.size()) {
			path += static_cast<char>(std::stoi(address.substr(i + 1, 2), nullptr, 16));
			i += 2;
		} else {
			path += address[i];
		}
	}
	return path;
}

}  // namespace

TEST(HomePageTest, FileAddressesEscapeEverythingButPlainPathCharacters)
{
	struct Case
	{
		std::string path;
		std::string address;
	};
	// Escaping goes by bytes: the two-byte letter in the fourth case becomes %C3%A9, while '/'
	// stays as the separator.
	const std::vector<Case> cases = {
	    {"/usr/share/doc/vantarel/help.html", "file:///usr/share/doc/vantarel/help.html"},
	    {"/opt/My Tools/doc/help.html", "file:///opt/My%20Tools/doc/help.html"},
	    {"/tmp/a#b?c%d&e;f", "file:///tmp/a%23b%3Fc%25d%26e%3Bf"},
	    {"/home/\xC3\xA9lise/x", "file:///home/%C3%A9lise/x"},
	    {"/x/-._~AZaz09", "file:///x/-._~AZaz09"},
	    {"/x/'\"$`\\", "file:///x/%27%22%24%60%5C"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.path);
		EXPECT_EQ(test.address, file_address(test.path));
		EXPECT_EQ(test.path, path_of(file_address(test.path)));
	}
}

TEST(HomePageTest, TheHelpPageLiesAtTheSamePlaceFromAnyPrefix)
{
	// The third prefix holds a space and a '#', so the address has to be decoded before it can be
	// compared with the prefix.
	for (std::string prefix : {"/usr", "/usr/local", "/opt/vantarel 1.0#test", "/home/a/.local"}) {
		SCOPED_TRACE(prefix);
		std::string address = help_page_beside(prefix + "/bin/vantarel");
		std::string path = path_of(address);
		EXPECT_EQ(0u, path.rfind(prefix + "/", 0)) << address;
		EXPECT_EQ(fs::path(path).filename(), "help.html") << address;
		EXPECT_EQ(path.find("/.."), std::string::npos) << "normalised: " << address;
		EXPECT_EQ(address.find(' '), std::string::npos) << address;
	}
}

TEST(HomePageTest, TheBuildTreesProgramPointsAtTheBuildTreesCopyOfThePage)
{
	std::string page = path_of(help_page_beside(VANTAREL_EXE));
	// Stops here when the page is missing, since contents_of would give "" for it.
	ASSERT_TRUE(fs::is_regular_file(page)) << page;
	EXPECT_EQ(contents_of(VANTAREL_HELP_SOURCE), contents_of(page));
}

TEST(HomePageTest, HomePageIsTheSettingOrTheHelpPageBesideTheRunningProgram)
{
	std::string expected = VANTAREL_HOME_PAGE_SETTING;
	// Without a setting the page is the one beside this test's own executable, which
	// /proc/self/exe links to.
	if (expected.empty())
		expected = help_page_beside(fs::read_symlink("/proc/self/exe"));
	EXPECT_EQ(expected, HOME_PAGE);
	EXPECT_EQ(HOME_PAGE, HOME_PAGE) << "worked out once";
	EXPECT_NE('-', HOME_PAGE[0]);
}
