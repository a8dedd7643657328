#ifndef _MESSAGE_H
#define _MESSAGE_H

// A message: a command code (`what`) and named, typed fields, each holding one
// or more entries in the order they were added. Fields keep the order of
// their first addition. A message owns copies of everything added to it;
// nested messages are stored flattened and handed out as copies.
//
// Thread: a message is a plain value. One thread at a time may use it; a
// message posted to a looper belongs to that looper's thread.
//
// Errors: B_BAD_VALUE for a NULL name or pointer or data that does not fit the
// type, B_NAME_NOT_FOUND for a missing field, B_BAD_TYPE for a field of
// another type, B_BAD_INDEX for an entry past the field's end, B_NO_MEMORY,
// and B_NOT_A_MESSAGE or B_BAD_DATA for flattened input that is not a valid
// message. The flattened form is described in docs/message-format.md.

#include <memory>
#include <string>
#include <vector>

#include <FieldIndex.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

class BDataIO;
class BHandler;
class BLooper;
class BMessenger;

namespace BPrivate {
class ReplyRoute;
}

class BMessage
{
public:
	uint32 what;

	BMessage();
	explicit BMessage(uint32 what);
	BMessage(const BMessage& other);
	BMessage& operator=(const BMessage& other);
	virtual ~BMessage();

	// Field information. GetInfo by index walks the fields of one type (or of
	// every type with B_ANY_TYPE) in field order; *nameFound points into the
	// message and stays valid until the field is removed or the message
	// changes its fields. B_BAD_INDEX past the last matching field,
	// B_BAD_TYPE when no field has the type.
	[[nodiscard]] status_t GetInfo(type_code typeRequested, int32 index, char** nameFound,
	                               type_code* typeFound, int32* countFound = NULL) const;
	[[nodiscard]] status_t GetInfo(const char* name, type_code* typeFound,
	                               int32* countFound = NULL) const;
	[[nodiscard]] status_t GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const;
	// Fields of the type, or of every type with B_ANY_TYPE.
	int32 CountNames(type_code type) const;
	bool IsEmpty() const;
	void MakeEmpty();

	[[nodiscard]] status_t RemoveName(const char* name);
	// Removes one entry; removing the last one removes the field.
	[[nodiscard]] status_t RemoveData(const char* name, int32 index = 0);

	// Writes a readable dump to standard output.
	void PrintToStream() const;

	// Flattening. FlattenedSize is exact. Flatten into a buffer gives
	// B_NO_MEMORY when size is too small; into a stream it writes the whole
	// message or returns the stream's error, and *size (when given) receives
	// the number of bytes written.
	ssize_t FlattenedSize() const;
	[[nodiscard]] status_t Flatten(char* buffer, ssize_t size) const;
	[[nodiscard]] status_t Flatten(BDataIO* stream, ssize_t* size = NULL) const;
	// Unflattening replaces the whole content on success and leaves the
	// message untouched on failure. The unbounded overload trusts the total
	// size in the buffer's header: the buffer must hold that many bytes. The
	// stream overload reads no more than the header declares.
	[[nodiscard]] status_t Unflatten(const char* buffer);
	[[nodiscard]] status_t Unflatten(const char* buffer, ssize_t size);
	[[nodiscard]] status_t Unflatten(BDataIO* stream);

	// Generic data. isFixedSize asks that every entry of the field have the
	// same size (a fixed-size field of empty entries reads back from its
	// flattened form as not fixed-size); count is only a hint of how many
	// entries will follow. FindData of a string includes its NUL. The
	// typed fields below check sizes: a B_STRING_TYPE entry must end with a
	// NUL, a B_MESSAGE_TYPE entry must be a valid flattened message.
	[[nodiscard]] status_t AddData(const char* name, type_code type, const void* data,
	                               ssize_t numBytes, bool isFixedSize = true, int32 count = 1);
	[[nodiscard]] status_t FindData(const char* name, type_code type, const void** data,
	                                ssize_t* numBytes) const;
	[[nodiscard]] status_t FindData(const char* name, type_code type, int32 index,
	                                const void** data, ssize_t* numBytes) const;
	[[nodiscard]] status_t ReplaceData(const char* name, type_code type, const void* data,
	                                   ssize_t numBytes);
	[[nodiscard]] status_t ReplaceData(const char* name, type_code type, int32 index,
	                                   const void* data, ssize_t numBytes);
	// B_ANY_TYPE matches a field of any type.
	bool HasData(const char* name, type_code type, int32 index = 0) const;

	[[nodiscard]] status_t AddBool(const char* name, bool value);
	[[nodiscard]] status_t AddInt8(const char* name, int8 value);
	[[nodiscard]] status_t AddInt16(const char* name, int16 value);
	[[nodiscard]] status_t AddInt32(const char* name, int32 value);
	[[nodiscard]] status_t AddInt64(const char* name, int64 value);
	[[nodiscard]] status_t AddUInt8(const char* name, uint8 value);
	[[nodiscard]] status_t AddUInt16(const char* name, uint16 value);
	[[nodiscard]] status_t AddUInt32(const char* name, uint32 value);
	[[nodiscard]] status_t AddUInt64(const char* name, uint64 value);
	[[nodiscard]] status_t AddFloat(const char* name, float value);
	[[nodiscard]] status_t AddDouble(const char* name, double value);
	[[nodiscard]] status_t AddString(const char* name, const char* string);
	[[nodiscard]] status_t AddString(const char* name, const std::string& string);
	[[nodiscard]] status_t AddPoint(const char* name, BPoint point);
	[[nodiscard]] status_t AddRect(const char* name, BRect rect);
	[[nodiscard]] status_t AddMessage(const char* name, const BMessage* message);
	[[nodiscard]] status_t AddPointer(const char* name, const void* pointer);

	[[nodiscard]] status_t FindBool(const char* name, bool* value) const;
	[[nodiscard]] status_t FindBool(const char* name, int32 index, bool* value) const;
	[[nodiscard]] status_t FindInt8(const char* name, int8* value) const;
	[[nodiscard]] status_t FindInt8(const char* name, int32 index, int8* value) const;
	[[nodiscard]] status_t FindInt16(const char* name, int16* value) const;
	[[nodiscard]] status_t FindInt16(const char* name, int32 index, int16* value) const;
	[[nodiscard]] status_t FindInt32(const char* name, int32* value) const;
	[[nodiscard]] status_t FindInt32(const char* name, int32 index, int32* value) const;
	[[nodiscard]] status_t FindInt64(const char* name, int64* value) const;
	[[nodiscard]] status_t FindInt64(const char* name, int32 index, int64* value) const;
	[[nodiscard]] status_t FindUInt8(const char* name, uint8* value) const;
	[[nodiscard]] status_t FindUInt8(const char* name, int32 index, uint8* value) const;
	[[nodiscard]] status_t FindUInt16(const char* name, uint16* value) const;
	[[nodiscard]] status_t FindUInt16(const char* name, int32 index, uint16* value) const;
	[[nodiscard]] status_t FindUInt32(const char* name, uint32* value) const;
	[[nodiscard]] status_t FindUInt32(const char* name, int32 index, uint32* value) const;
	[[nodiscard]] status_t FindUInt64(const char* name, uint64* value) const;
	[[nodiscard]] status_t FindUInt64(const char* name, int32 index, uint64* value) const;
	[[nodiscard]] status_t FindFloat(const char* name, float* value) const;
	[[nodiscard]] status_t FindFloat(const char* name, int32 index, float* value) const;
	[[nodiscard]] status_t FindDouble(const char* name, double* value) const;
	[[nodiscard]] status_t FindDouble(const char* name, int32 index, double* value) const;
	// The pointer stays valid until the entry is replaced or removed.
	[[nodiscard]] status_t FindString(const char* name, const char** string) const;
	[[nodiscard]] status_t FindString(const char* name, int32 index, const char** string) const;
	[[nodiscard]] status_t FindString(const char* name, std::string* string) const;
	[[nodiscard]] status_t FindString(const char* name, int32 index, std::string* string) const;
	[[nodiscard]] status_t FindPoint(const char* name, BPoint* point) const;
	[[nodiscard]] status_t FindPoint(const char* name, int32 index, BPoint* point) const;
	[[nodiscard]] status_t FindRect(const char* name, BRect* rect) const;
	[[nodiscard]] status_t FindRect(const char* name, int32 index, BRect* rect) const;
	// Fills *message with a copy of the nested message.
	[[nodiscard]] status_t FindMessage(const char* name, BMessage* message) const;
	[[nodiscard]] status_t FindMessage(const char* name, int32 index, BMessage* message) const;
	[[nodiscard]] status_t FindPointer(const char* name, void** pointer) const;
	[[nodiscard]] status_t FindPointer(const char* name, int32 index, void** pointer) const;

	[[nodiscard]] status_t ReplaceBool(const char* name, bool value);
	[[nodiscard]] status_t ReplaceBool(const char* name, int32 index, bool value);
	[[nodiscard]] status_t ReplaceInt8(const char* name, int8 value);
	[[nodiscard]] status_t ReplaceInt8(const char* name, int32 index, int8 value);
	[[nodiscard]] status_t ReplaceInt16(const char* name, int16 value);
	[[nodiscard]] status_t ReplaceInt16(const char* name, int32 index, int16 value);
	[[nodiscard]] status_t ReplaceInt32(const char* name, int32 value);
	[[nodiscard]] status_t ReplaceInt32(const char* name, int32 index, int32 value);
	[[nodiscard]] status_t ReplaceInt64(const char* name, int64 value);
	[[nodiscard]] status_t ReplaceInt64(const char* name, int32 index, int64 value);
	[[nodiscard]] status_t ReplaceUInt8(const char* name, uint8 value);
	[[nodiscard]] status_t ReplaceUInt8(const char* name, int32 index, uint8 value);
	[[nodiscard]] status_t ReplaceUInt16(const char* name, uint16 value);
	[[nodiscard]] status_t ReplaceUInt16(const char* name, int32 index, uint16 value);
	[[nodiscard]] status_t ReplaceUInt32(const char* name, uint32 value);
	[[nodiscard]] status_t ReplaceUInt32(const char* name, int32 index, uint32 value);
	[[nodiscard]] status_t ReplaceUInt64(const char* name, uint64 value);
	[[nodiscard]] status_t ReplaceUInt64(const char* name, int32 index, uint64 value);
	[[nodiscard]] status_t ReplaceFloat(const char* name, float value);
	[[nodiscard]] status_t ReplaceFloat(const char* name, int32 index, float value);
	[[nodiscard]] status_t ReplaceDouble(const char* name, double value);
	[[nodiscard]] status_t ReplaceDouble(const char* name, int32 index, double value);
	[[nodiscard]] status_t ReplaceString(const char* name, const char* string);
	[[nodiscard]] status_t ReplaceString(const char* name, int32 index, const char* string);
	[[nodiscard]] status_t ReplaceString(const char* name, const std::string& string);
	[[nodiscard]] status_t ReplaceString(const char* name, int32 index, const std::string& string);
	[[nodiscard]] status_t ReplacePoint(const char* name, BPoint point);
	[[nodiscard]] status_t ReplacePoint(const char* name, int32 index, BPoint point);
	[[nodiscard]] status_t ReplaceRect(const char* name, BRect rect);
	[[nodiscard]] status_t ReplaceRect(const char* name, int32 index, BRect rect);
	[[nodiscard]] status_t ReplaceMessage(const char* name, const BMessage* message);
	[[nodiscard]] status_t ReplaceMessage(const char* name, int32 index, const BMessage* message);
	[[nodiscard]] status_t ReplacePointer(const char* name, const void* pointer);
	[[nodiscard]] status_t ReplacePointer(const char* name, int32 index, const void* pointer);

	bool HasBool(const char* name, int32 index = 0) const;
	bool HasInt8(const char* name, int32 index = 0) const;
	bool HasInt16(const char* name, int32 index = 0) const;
	bool HasInt32(const char* name, int32 index = 0) const;
	bool HasInt64(const char* name, int32 index = 0) const;
	bool HasUInt8(const char* name, int32 index = 0) const;
	bool HasUInt16(const char* name, int32 index = 0) const;
	bool HasUInt32(const char* name, int32 index = 0) const;
	bool HasUInt64(const char* name, int32 index = 0) const;
	bool HasFloat(const char* name, int32 index = 0) const;
	bool HasDouble(const char* name, int32 index = 0) const;
	bool HasString(const char* name, int32 index = 0) const;
	bool HasPoint(const char* name, int32 index = 0) const;
	bool HasRect(const char* name, int32 index = 0) const;
	bool HasMessage(const char* name, int32 index = 0) const;
	bool HasPointer(const char* name, int32 index = 0) const;

	// True once a looper has taken the message from its queue for dispatch.
	bool WasDelivered() const { return fWasDelivered; }

	// Replies, from the handler of a delivered message: to the sender waiting
	// in BMessenger::SendMessage, to the reply handler the sender named, or
	// else to be_app. One reply per message: B_DUPLICATE_REPLY after the
	// first; B_BAD_PORT_ID when the one to reply to is gone (a sender that
	// stopped waiting included). A waiting sender whose message is deleted
	// unanswered gets a B_NO_REPLY message. Copies of a message carry no
	// sender; detach the current message (BLooper) to answer it later.
	[[nodiscard]] status_t SendReply(uint32 command);
	[[nodiscard]] status_t SendReply(BMessage* reply);
	// True while a sender waits for this message's reply.
	bool IsSourceWaiting() const;

	// The deepest nesting a message may have; deeper messages are refused when
	// added and when unflattened.
	static constexpr int32 kMaxNestingDepth = 32;
	// The largest flattened message accepted, in bytes.
	static constexpr ssize_t kMaxFlattenedSize = 64 * 1024 * 1024;
	// The most entries one message holds, all fields together (not counting
	// those inside nested messages). Bounds the memory a read may take.
	static constexpr int32 kMaxEntries = 1024 * 1024;

	// How the kit stores a field; defined privately in the app kit.
	struct Field;

private:
	friend class BLooper;
	friend class BMessenger;
	friend class BMessageFlattener;

	Field* _FindField(const char* name);
	const Field* _FindField(const char* name) const;
	// Stores an entry whose bytes are known to suit the type: checked by the
	// caller, or flattened from a message, whose entries were all checked.
	[[nodiscard]] status_t _AddEntry(const char* name, type_code type, std::string bytes,
	                                 bool isFixedSize, int32 count);
	[[nodiscard]] status_t _ReplaceEntry(const char* name, type_code type, int32 index,
	                                     std::string bytes);
	// Keeps fFieldIndex in step with fFields: after a new last field, or
	// after any other change.
	void _IndexNewField();
	void _IndexFields();
	void _IndexField(size_t position);
	[[nodiscard]] status_t _FindEntry(const char* name, type_code type, int32 index,
	                                  const std::string** entry) const;
	int32 _CountEntries() const;
	[[nodiscard]] status_t _FindFixed(const char* name, type_code type, int32 index, void* value,
	                                  size_t size) const;

	std::vector<Field> fFields;
	// The positions of the fields by name, kept only in messages of many
	// fields, so that finding one does not walk them all.
	BPrivate::FieldIndex fFieldIndex;
	// Looper bookkeeping: the handler chosen when the message was posted,
	// with its token, and where the reply goes.
	BHandler* fTarget;
	int32 fTargetToken;
	bool fPreferredTarget;
	bool fWasDelivered;
	bool fReplied;
	std::shared_ptr<BPrivate::ReplyRoute> fReplyRoute;
};

#endif  // _MESSAGE_H
