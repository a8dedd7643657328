/*
 * Packs the window's requests into messages and reads them back by the same field names. The texts
 * are copied into the message, so the caller's buffers need not last beyond the builder. A field
 * that is missing reads back as -1 for a number, an empty string for a text and unticked for a
 * box.
 */
#include "RefreshRequest.h"

namespace RefreshRequest {

namespace {

const char* const kGeneration = "generation";
const char* const kKind = "kind";
// Matched by position with ticked in AddProtocols and with the reads in Protocols; reordering one
// alone would swap the boxes.
const char* const kBoxes[] = {"tcp", "udp", "icmp", "portscans"};

// A message of ours that cannot take its fields is out of memory: the
// looper then reads the missing ones as empty.
void Add(BMessage& message, const char* name, const char* text)
{
	// A null text travels as an empty one, so the looper cannot tell the two apart.
	static_cast<void>(message.AddString(name, text != nullptr ? text : ""));
}

void Add(BMessage& message, const char* name, int32 value)
{
	static_cast<void>(message.AddInt32(name, value));
}

void AddProtocols(BMessage& message, const AlertProtocols& protocols)
{
	const bool ticked[] = {protocols.tcp, protocols.udp, protocols.icmp, protocols.portScans};
	for (int box = 0; box < 4; box++)
		static_cast<void>(message.AddBool(kBoxes[box], ticked[box]));
}

bool Ticked(const BMessage& message, const char* name)
{
	bool ticked = false;
	return message.FindBool(name, &ticked) == B_OK && ticked;
}

}  // namespace

BMessage Connect(int32 generation, const char* host, const char* dbName)
{
	BMessage message(kMsgConnect);
	Add(message, kGeneration, generation);
	Add(message, "host", host);
	Add(message, "database", dbName);
	return message;
}

BMessage Begin(int32 generation, const char* rowCountText, const AlertProtocols& protocols)
{
	BMessage message(kMsgBegin);
	Add(message, kGeneration, generation);
	Add(message, "last", rowCountText);
	AddProtocols(message, protocols);
	return message;
}

// Carries no generation: whether a Fetch runs is settled by the Begin queued ahead of it.
BMessage Fetch(int32 kind, const char* rowCountText, const AlertProtocols& protocols)
{
	BMessage message(kMsgFetch);
	Add(message, kKind, kind);
	Add(message, "last", rowCountText);
	AddProtocols(message, protocols);
	return message;
}

BMessage Trace(const std::string& line)
{
	BMessage message(kMsgTrace);
	Add(message, "line", line.c_str());
	return message;
}

BMessage Status(const char* text)
{
	BMessage message(kMsgStatus);
	Add(message, "status", text);
	return message;
}

int32 Generation(const BMessage& message)
{
	// The control counts up from 0, so -1 does not match and work without a generation is passed
	// over.
	int32 generation = -1;
	return message.FindInt32(kGeneration, &generation) == B_OK ? generation : -1;
}

int32 Kind(const BMessage& message)
{
	int32 kind = -1;
	return message.FindInt32(kKind, &kind) == B_OK ? kind : -1;
}

std::string Text(const BMessage& message, const char* name)
{
	std::string text;
	return message.FindString(name, &text) == B_OK ? text : std::string();
}

AlertProtocols Protocols(const BMessage& message)
{
	return AlertProtocols{Ticked(message, kBoxes[0]), Ticked(message, kBoxes[1]),
	                      Ticked(message, kBoxes[2]), Ticked(message, kBoxes[3])};
}

}  // namespace RefreshRequest
