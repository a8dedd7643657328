#ifndef _EDGE_FIXTURE_NAMES_H
#define _EDGE_FIXTURE_NAMES_H

// Signature names the edge fixture holds that code could take for something
// other than plain text, and how the trace writes them for a terminal: a
// backslash doubled, a control code as \xNN.

#include <string>

inline const std::string kFormatName = "FORMAT %s%s%n %d %x probe";
inline const std::string kQuoteName = "QUOTE it's a \"quoted\" \\ name'); DROP TABLE event; --";
inline const std::string kQuoteNameTraced =
    "QUOTE it's a \"quoted\" \\\\ name'); DROP TABLE event; --";
inline const std::string kBreaksName = "TAB\there NEWLINE\nthere";
inline const std::string kBreaksNameTraced = "TAB\\x09here NEWLINE\\x0athere";
// The longest name as the summary lists show it: 100 kB in all.
inline const std::string kLongName = "LONG " + std::string(102395, 'x');

#endif  // _EDGE_FIXTURE_NAMES_H
