#ifndef REFRESH_REQUEST_H
#define REFRESH_REQUEST_H

// The messages the main window posts to its refresh looper, and how the
// looper reads them back. A Connect and a refresh's first step carry the
// generation they were asked in (RefreshControl); a refresh is its steps
// in a row: Begin (with "Last" and the ticked boxes), one Fetch for each
// of the five queries in the refresh's order, End.
//
// Thread: any.

#include <Message.h>

#include <string>

#include "AlertProtocols.h"

namespace RefreshRequest {

enum : uint32 {
	kMsgConnect = 'rqCN',
	kMsgBegin = 'rqBG',
	kMsgFetch = 'rqFT',
	kMsgEnd = 'rqEN',
	kMsgClose = 'rqCL',
	kMsgTrace = 'rqTR',
	kMsgStatus = 'rqST'
};

// The builders fill each message's fields; the readers fall back to empty
// or zero for a field that is missing.
BMessage Connect(int32 generation, const char* host, const char* dbName);
BMessage Begin(int32 generation, const char* rowCountText, const AlertProtocols& protocols);
BMessage Fetch(int32 kind, const char* rowCountText, const AlertProtocols& protocols = {});
// A trace line or status text of the window's, told back in its turn.
BMessage Trace(const std::string& line);
BMessage Status(const char* text);

int32 Generation(const BMessage& message);
int32 Kind(const BMessage& message);
std::string Text(const BMessage& message, const char* name);
AlertProtocols Protocols(const BMessage& message);

}  // namespace RefreshRequest

#endif  // REFRESH_REQUEST_H
