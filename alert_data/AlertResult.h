#ifndef ALERT_RESULT_H
#define ALERT_RESULT_H

// The rows of one query result, as text. It owns its libpq result and
// releases it when destroyed or cleared. Values are the server's text form;
// NULL reads as "", and so does a row or field the result does not have.
//
// Owner: whoever holds it (move-only). Thread: any one at a time; a result
// is read-only once made.

#include <cstddef>
#include <string_view>

#include <SupportDefs.h>

typedef struct pg_result PGresult;

class AlertResult
{
public:
	AlertResult() = default;
	// Takes result (which may be null, an empty result).
	explicit AlertResult(PGresult* result) : fResult(result) {}
	~AlertResult() { Clear(); }
	AlertResult(AlertResult&& other) noexcept;
	AlertResult& operator=(AlertResult&& other) noexcept;
	AlertResult(const AlertResult&) = delete;
	AlertResult& operator=(const AlertResult&) = delete;

	bool IsSet() const { return fResult != nullptr; }
	int32 RowCount() const;
	int32 FieldCount() const;
	// NUL-terminated; valid while the result is.
	const char* Value(int32 row, int32 field) const;
	std::string_view View(int32 row, int32 field) const;

	void Clear();

private:
	bool _Has(int32 row, int32 field) const;

	PGresult* fResult = nullptr;
};

#endif  // ALERT_RESULT_H
