#ifndef CELL_VIEW_H
#define CELL_VIEW_H

// A view of 360 text cells, an alert list's worth: eight columns of texts like
// the alert list's, one row every 13 pixels.

#include <View.h>

#include <string>
#include <vector>

class CellView : public BView
{
public:
	static constexpr int32 kWidth = 729;
	static constexpr int32 kHeight = 607;
	static constexpr int kRows = 45;
	static constexpr int kColumns = 8;

	CellView() : BView(BRect(0, 0, kWidth - 1, kHeight - 1), "cells", B_FOLLOW_ALL, B_WILL_DRAW)
	{
		SetViewColor(make_color(255, 255, 255));
		for (int row = 0; row < kRows; row++) {
			for (int column = 0; column < kColumns; column++)
				fTexts.push_back(_Text(row, column, 0));
		}
	}

	// Gives every cell a text not drawn before.
	void Renumber(int generation)
	{
		for (int row = 0; row < kRows; row++) {
			for (int column = 0; column < kColumns; column++)
				fTexts[row * kColumns + column] = _Text(row, column, generation);
		}
	}

	void Draw(BRect) override
	{
		SetHighColor(0, 0, 0);
		for (int row = 0; row < kRows; row++) {
			for (int column = 0; column < kColumns; column++) {
				DrawString(fTexts[row * kColumns + column].c_str(),
				           BPoint(4 + column * 90, 11 + row * 13));
			}
		}
	}

private:
	static std::string _Text(int row, int column, int generation)
	{
		return "10." + std::to_string(generation % 256) + "." + std::to_string(row) + "." +
		       std::to_string(column) + " ET POLICY";
	}

	std::vector<std::string> fTexts;
};

#endif  // CELL_VIEW_H
