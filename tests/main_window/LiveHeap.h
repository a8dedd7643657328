#ifndef LIVE_HEAP_H
#define LIVE_HEAP_H

// How many bytes the process holds on its heap right now, for a test that
// checks that repeating some work does not make it grow. Under ASan and
// TSan the sanitizer's allocator says; otherwise LiveHeap.cpp counts what
// operator new hands out and operator delete takes back (C code's malloc
// is not counted), so that no allocator's per-thread caches blur it.
//
// Thread: any.

#include <cstddef>

size_t LiveHeapBytes();

#endif  // LIVE_HEAP_H
