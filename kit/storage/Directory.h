#ifndef _DIRECTORY_H
#define _DIRECTORY_H

// Directory creation for the storage kit.

#include <sys/types.h>

#include <SupportDefs.h>

// Creates path and every missing directory above it with the given mode
// (less the umask). B_OK when it already exists as a directory;
// B_NOT_A_DIRECTORY when some level of it is something else.
status_t create_directory(const char* path, mode_t mode);

#endif  // _DIRECTORY_H
