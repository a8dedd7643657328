/*
 * Builds password file text in memory and looks passwords up in such text; putting it on disk is
 * left to the caller. Add escapes the user and password, and Find splits lines at bare colons and
 * undoes the escapes, so both come back as they went in. NewPassword stands apart from the two and
 * uses no object state.
 */
#include "PgPasswordFile.h"

#include <sys/random.h>

#include <cerrno>
#include <sstream>
#include <vector>

namespace {

const size_t kPasswordBytes = 16;

// A field as the file stores it: ':' and '\' escaped with '\'.
std::string Escaped(const std::string& field)
{
	std::string escaped;
	for (char c : field) {
		if (c == ':' || c == '\\')
			escaped += '\\';
		escaped += c;
	}
	return escaped;
}

// The fields of one line, escapes undone.
std::vector<std::string> Fields(const std::string& line)
{
	std::vector<std::string> fields(1);
	// Splitting and unescaping share one pass, so an escaped colon never ends a field: a\:b:c
	// gives "a:b" and "c". A backslash that ends the line is kept as it is.
	for (size_t i = 0; i < line.size(); i++) {
		if (line[i] == '\\' && i + 1 < line.size())
			fields.back() += line[++i];
		else if (line[i] == ':')
			fields.emplace_back();
		else
			fields.back() += line[i];
	}
	return fields;
}

}  // namespace

status_t PgPasswordFile::NewPassword(std::string* password)
{
	unsigned char bytes[kPasswordBytes];
	size_t got = 0;
	while (got < sizeof(bytes)) {
		// The call may return fewer bytes than asked for, so the loop goes on after what it has.
		ssize_t read = getrandom(bytes + got, sizeof(bytes) - got, 0);
		if (read < 0 && errno == EINTR)
			continue;
		if (read <= 0)
			return B_ERROR;
		got += static_cast<size_t>(read);
	}
	static const char kDigits[] = "0123456789abcdef";
	password->clear();
	for (unsigned char byte : bytes) {
		*password += kDigits[byte >> 4];
		*password += kDigits[byte & 0xf];
	}
	return B_OK;
}

void PgPasswordFile::Add(uint16 port, const std::string& user, const std::string& password)
{
	for (const char* host : {"127.0.0.1", "localhost"}) {
		fText += std::string(host) + ":" + std::to_string(port) + ":*:" + Escaped(user) + ":" +
		         Escaped(password) + "\n";
	}
}

bool PgPasswordFile::Find(const std::string& text, const std::string& user, std::string* password)
{
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line)) {
		if (line.empty() || line[0] == '#')
			continue;
		std::vector<std::string> fields = Fields(line);
		if (fields.size() == 5 && fields[3] == user && !fields[4].empty()) {
			*password = fields[4];
			return true;
		}
	}
	return false;
}
