/*
 * Defines the libpq functions as forwarders through one table of pointers. LibpqFunctions.h is
 * expanded three times under different macros: as the table's members, as the lookups that fill
 * them, and as the functions themselves. Each forwarder asks Loaded() for the table, whose first
 * call runs Open(), and then either calls through its pointer or gives the answer for a missing
 * library.
 */
#include "LibpqLoader.h"

#include <dlfcn.h>
#include <libpq-fe.h>

#include <cstring>
#include <iterator>
#include <string>

namespace {

// A pointer for each function of the list, typed as libpq-fe.h declares it.
struct Libpq
{
	bool loaded = false;
	std::string error;
#define LIBPQ_FUNCTION(type, name, parameters, arguments, absent) decltype(&::name) name = nullptr;
#define LIBPQ_PROCEDURE(name, parameters, arguments) decltype(&::name) name = nullptr;
#include "LibpqFunctions.h"
#undef LIBPQ_FUNCTION
#undef LIBPQ_PROCEDURE
};

template <typename Function>
bool Resolve(void* library, const char* name, Function* function, std::string* error)
{
	void* symbol = dlsym(library, name);
	if (symbol == nullptr) {
		*error = dlerror();
		return false;
	}
	// Copied as bytes because C++ does not promise a cast from an object pointer to a function
	// pointer.
	std::memcpy(function, &symbol, sizeof(symbol));
	return true;
}

// Every function of the list, or false with the first one missing.
bool ResolveAll(void* library, Libpq* libpq)
{
#define LIBPQ_FUNCTION(type, name, parameters, arguments, absent) \
	if (!Resolve(library, #name, &libpq->name, &libpq->error))    \
		return false;
// A procedure has no answer for a missing library, so the last argument stays empty; the lookup
// ignores it.
#define LIBPQ_PROCEDURE(name, parameters, arguments) \
	LIBPQ_FUNCTION(void, name, parameters, arguments, )
#include "LibpqFunctions.h"
#undef LIBPQ_FUNCTION
#undef LIBPQ_PROCEDURE
	return true;
}

// Never closed: libpq leaves handlers behind in the libraries it loads.
Libpq Open()
{
	Libpq libpq;
	// RTLD_NOW binds the library's own symbols here, so an unresolved one fails this call and not
	// a later query.
	void* library = dlopen(LibpqLoader::kLibrary, RTLD_NOW | RTLD_LOCAL);
	if (library == nullptr)
		libpq.error = dlerror();
	libpq.loaded = library != nullptr && ResolveAll(library, &libpq);
	if (!libpq.loaded)
		libpq.error =
		    std::string(LibpqLoader::kLibrary) + " could not be loaded: " + libpq.error + "\n";
	return libpq;
}

Libpq& Loaded()
{
	// Initialised once even when several threads arrive together. A failed load is kept too, so no
	// later call tries again.
	static Libpq libpq = Open();
	return libpq;
}

// ExecStatusType's names, as libpq 15 gives them.
const char* const kStatusNames[] = {
    "PGRES_EMPTY_QUERY", "PGRES_COMMAND_OK",   "PGRES_TUPLES_OK",      "PGRES_COPY_OUT",
    "PGRES_COPY_IN",     "PGRES_BAD_RESPONSE", "PGRES_NONFATAL_ERROR", "PGRES_FATAL_ERROR",
    "PGRES_COPY_BOTH",   "PGRES_SINGLE_TUPLE", "PGRES_PIPELINE_SYNC",  "PGRES_PIPELINE_ABORTED",
};
// Keeps a status usable as an index: with 12 names, PGRES_PIPELINE_ABORTED must be 11.
static_assert(std::size(kStatusNames) == PGRES_PIPELINE_ABORTED + 1);

}  // namespace

status_t LibpqLoader::Load()
{
	return Loaded().loaded ? B_OK : B_ERROR;
}

const char* LibpqLoader::ErrorText()
{
	return Loaded().error.c_str();
}

char* LibpqLoader::Absence()
{
	return Loaded().error.data();
}

int LibpqLoader::AbsentCancel(char* errorBuffer, int bufferSize)
{
	if (errorBuffer != nullptr && bufferSize > 0) {
		// strncpy adds no NUL when the text fills its room: a bufferSize of 8 takes 7 bytes, and
		// index 7 is then set by hand.
		std::strncpy(errorBuffer, Absence(), bufferSize - 1);
		errorBuffer[bufferSize - 1] = '\0';
	}
	return 0;
}

char* LibpqLoader::StatusName(int status)
{
	static char invalid[] = "invalid ExecStatusType code";
	if (status < 0 || status >= int(std::size(kStatusNames)))
		return invalid;
	return const_cast<char*>(kStatusNames[status]);
}

// The functions themselves, with C linkage as libpq-fe.h declares them.
#define LIBPQ_FUNCTION(type, name, parameters, arguments, absent) \
	extern "C" type name parameters                               \
	{                                                             \
		Libpq& libpq = Loaded();                                  \
		return libpq.loaded ? libpq.name arguments : absent;      \
	}
#define LIBPQ_PROCEDURE(name, parameters, arguments) \
	extern "C" void name parameters                  \
	{                                                \
		Libpq& libpq = Loaded();                     \
		if (libpq.loaded)                            \
			libpq.name arguments;                    \
	}
#include "LibpqFunctions.h"
