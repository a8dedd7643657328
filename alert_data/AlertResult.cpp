/*
 * Keeps one libpq result under a single owner: a move hands the pointer over and leaves null
 * behind, and cell reads pass _Has before they reach libpq.
 */
#include "AlertResult.h"

#include <libpq-fe.h>

#include <utility>

AlertResult::AlertResult(AlertResult&& other) noexcept
    : fResult(std::exchange(other.fResult, nullptr))
{
}

AlertResult& AlertResult::operator=(AlertResult&& other) noexcept
{
	// Without this test a self-move would free the result and lose its rows.
	if (this != &other) {
		Clear();
		fResult = std::exchange(other.fResult, nullptr);
	}
	return *this;
}

int32 AlertResult::RowCount() const
{
	return fResult != nullptr ? PQntuples(fResult) : 0;
}

int32 AlertResult::FieldCount() const
{
	return fResult != nullptr ? PQnfields(fResult) : 0;
}

bool AlertResult::_Has(int32 row, int32 field) const
{
	// With no result both counts are 0, so no position passes.
	return row >= 0 && row < RowCount() && field >= 0 && field < FieldCount();
}

const char* AlertResult::Value(int32 row, int32 field) const
{
	return _Has(row, field) ? PQgetvalue(fResult, row, field) : "";
}

std::string_view AlertResult::View(int32 row, int32 field) const
{
	if (!_Has(row, field))
		return std::string_view("");
	return std::string_view(PQgetvalue(fResult, row, field),
	                        static_cast<size_t>(PQgetlength(fResult, row, field)));
}

void AlertResult::Clear()
{
	if (fResult != nullptr)
		PQclear(fResult);
	fResult = nullptr;
}
