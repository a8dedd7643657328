#ifndef _STANDARD_STREAMS_H
#define _STANDARD_STREAMS_H

// Makes the process's standard descriptors safe to use, for main to call
// before anything opens a file or a socket or starts a thread:
// - each of descriptors 0, 1 and 2 that is closed (a launcher may start a
//   program so) is opened on /dev/null, or the next file or socket opened
//   (the display's connection) would take its number, and the trace would
//   be written into it;
// - SIGPIPE is ignored: a reader that goes away ends that output, not the
//   program (a program this process starts gets the default back);
// - the process's LineWriter starts, so its exit handler runs after the
//   static objects made later are gone, and their last lines are written.
//
// Thread: the main thread, once, before any other thread exists.

void prepare_standard_streams();

// The first two of those alone, starting no thread: for a main that opens
// the display while it is the process's only thread, before it calls
// prepare_standard_streams.
void prepare_standard_descriptors();

#endif  // _STANDARD_STREAMS_H
