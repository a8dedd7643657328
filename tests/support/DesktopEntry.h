#ifndef DESKTOP_ENTRY_H
#define DESKTOP_ENTRY_H

// Reads the keys of a freedesktop desktop entry's [Desktop Entry] group, for
// tests that compare what the program does with what its entry promises.

#include <fstream>
#include <map>
#include <string>

// Key to value; empty when the file cannot be read.
inline std::map<std::string, std::string> read_desktop_entry(const std::string& path)
{
	std::map<std::string, std::string> keys;
	std::ifstream in(path);
	bool inGroup = false;
	for (std::string line; std::getline(in, line);) {
		if (line.empty() || line[0] == '#')
			continue;
		if (line[0] == '[') {
			inGroup = line == "[Desktop Entry]";
			continue;
		}
		size_t equals = line.find('=');
		if (inGroup && equals != std::string::npos)
			keys[line.substr(0, equals)] = line.substr(equals + 1);
	}
	return keys;
}

#endif  // DESKTOP_ENTRY_H
