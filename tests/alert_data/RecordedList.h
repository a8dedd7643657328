#ifndef RECORDED_LIST_H
#define RECORDED_LIST_H

// A list for the alert data tests: keeps the rows a fetch adds and writes
// each into the shared log, "row NAME: cell | cell". It checks the promise
// that every cell ends in a NUL byte.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "RowSink.h"

class RecordedList : public RowSink
{
public:
	typedef std::vector<std::string> Row;

	RecordedList(const char* name, std::vector<std::string>* log) : fName(name), fLog(log) {}

	void AddRow(std::span<const std::string_view> cells) override
	{
		Row row;
		std::string line = "row " + fName + ":";
		for (std::string_view cell : cells) {
			EXPECT_EQ(cell.data()[cell.size()], '\0') << "a cell must end in a NUL byte";
			row.emplace_back(cell);
			line += (row.size() == 1 ? " " : " | ") + std::string(cell);
		}
		rows.push_back(std::move(row));
		fLog->push_back(line);
	}

	void Withdraw() override
	{
		rows.clear();
		fLog->push_back("withdraw " + fName);
	}

	std::vector<Row> rows;

private:
	std::string fName;
	std::vector<std::string>* fLog;
};

#endif  // RECORDED_LIST_H
