// Caret placement and hit testing on a long line: one layout of the whole
// line serves every query, so each costs a look-up in Pango's runs rather
// than measuring the text up to the caret.

#include <Font.h>
#include <TextLayout.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string long_line(int64_t characters)
{
	std::string text;
	while ((int64_t)text.size() < characters)
		text += "ET POLICY Suspicious inbound to 10.1.2.3:5432 ";
	text.resize((size_t)characters);
	return text;
}

void BM_CaretXOnALongLine(benchmark::State& state)
{
	BTextLayout layout;
	std::string text = long_line(state.range(0));
	layout.SetText(text.c_str());
	int32 offset = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(layout.CaretX(offset));
		offset = (offset + 97) % layout.TextLength();
	}
}
BENCHMARK(BM_CaretXOnALongLine)->Arg(100)->Arg(5000);

void BM_OffsetAtOnALongLine(benchmark::State& state)
{
	BTextLayout layout;
	std::string text = long_line(state.range(0));
	layout.SetText(text.c_str());
	float width = layout.Width();
	float x = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(layout.OffsetAt(x));
		x += 37.5f;
		if (x > width)
			x -= width;
	}
}
BENCHMARK(BM_OffsetAtOnALongLine)->Arg(100)->Arg(5000);

// Laying the line out again, as after every keystroke in a text field.
void BM_LayOutALongLine(benchmark::State& state)
{
	BTextLayout layout;
	std::string text = long_line(state.range(0));
	for (auto _ : state) {
		layout.SetText(text.c_str());
		benchmark::DoNotOptimize(layout.Width());
	}
}
BENCHMARK(BM_LayOutALongLine)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
