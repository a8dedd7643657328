#ifndef LIBPQ_LOADER_H
#define LIBPQ_LOADER_H

// libpq, loaded when the program first connects rather than when it
// starts: the library and what it needs (TLS, Kerberos, LDAP) cost
// milliseconds of every start-up, and most starts connect later or never.
// The libpq functions the program calls (LibpqFunctions.h) are defined here
// and forward to the library, which the first of them, or Load(), opens and
// resolves once for every thread. Should that fail, Load() says why, and
// each function answers as libpq answers a null connection.
//
// Owner: none (static functions). Thread: any.

#include <SupportDefs.h>

class LibpqLoader
{
public:
	static constexpr const char* kLibrary = "libpq.so.5";

	// B_OK once libpq and every function of the list are there.
	[[nodiscard]] static status_t Load();
	// Why Load() failed: "libpq.so.5 could not be loaded: " and the
	// loader's reason, a line; empty after a load that worked.
	static const char* ErrorText();

	// The answers of the functions while libpq is missing.
	static char* Absence();
	static int AbsentCancel(char* errorBuffer, int bufferSize);
	static char* StatusName(int status);
};

#endif  // LIBPQ_LOADER_H
