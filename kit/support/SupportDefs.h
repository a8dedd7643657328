#ifndef _SUPPORT_DEFS_H
#define _SUPPORT_DEFS_H

// Fixed-size integer names, status_t and the small helpers every kit uses.

#include <sys/types.h>
#include <cstddef>
#include <cstdint>

#include <Errors.h>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

typedef int32 status_t;
typedef int64 bigtime_t;
typedef uint32 type_code;
typedef uint32 perform_code;

typedef int32 thread_id;
typedef int32 team_id;

// The longest field name a message accepts, without the terminating NUL.
#define B_FIELD_NAME_LENGTH 255

#ifndef NULL
#define NULL nullptr
#endif

#endif  // _SUPPORT_DEFS_H
