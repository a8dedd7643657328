#ifndef _PG_PASSWORD_FILE_H
#define _PG_PASSWORD_FILE_H

// The text of a libpq password file (the format of ~/.pgpass, which
// PGPASSFILE names): one line host:port:database:user:password per entry.
// The harness's servers take passwords made here, so no two servers and no
// two starts share one.
//
// Owner: the caller; a plain value. Thread: any.

#include <string>

#include <SupportDefs.h>

class PgPasswordFile
{
public:
	// A new password: 32 hexadecimal digits (128 bits) from the kernel's
	// random source; B_ERROR if it has none to give.
	[[nodiscard]] static status_t NewPassword(std::string* password);

	// Adds user's password for every database on the loopback server at
	// port, under the names libpq compares with: "127.0.0.1" and "localhost".
	void Add(uint16 port, const std::string& user, const std::string& password);
	const std::string& Text() const { return fText; }

	// The password of user's first entry in text, the contents of a password
	// file; false when it has none.
	static bool Find(const std::string& text, const std::string& user, std::string* password);

private:
	std::string fText;
};

#endif  // _PG_PASSWORD_FILE_H
