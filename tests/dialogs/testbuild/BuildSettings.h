#ifndef BUILD_SETTINGS_H
#define BUILD_SETTINGS_H

// Build settings for a test build of the About window, in place of the
// generated header: web page addresses that no configured build could have
// (CMake takes only a plain absolute URL), to show that the window hands the
// address on as it stands, or not at all. VANTAREL_TEST_OPTION_ADDRESS picks
// the one that begins like an option.

#define CREDIT_LINE "Vantarel by the test"

#ifdef VANTAREL_TEST_OPTION_ADDRESS
#define VANTAREL_HOME_PAGE_SETTING "-P default https://example.org/;touch injected"
#else
#define VANTAREL_HOME_PAGE_SETTING                                                           \
	"https://example.org/a page/'single' \"double\";touch injected;$(touch injected)`touch " \
	"injected`"
#endif

#define VANTAREL_HELP_PAGE_FROM_EXECUTABLE "../share/doc/vantarel/help.html"
#define VANTAREL_INSTALLED_HELP_PAGE "/usr/share/doc/vantarel/help.html"

#endif  // BUILD_SETTINGS_H
