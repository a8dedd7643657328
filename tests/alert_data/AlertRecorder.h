#ifndef ALERT_RECORDER_H
#define ALERT_RECORDER_H

// Everything the alert data code reports, in one log in the order it came:
// "status: TEXT", "out: LINE", "err: LINE", the rows of the four lists and
// what the bars and their box were given. The bars do with the hourly
// statistics' calls what the main window's status bars do (a maximum of at
// least 0, a value held within it, texts from HourLabel and BarShare).

#include <algorithm>
#include <string>
#include <vector>

#include <GraphicsDefs.h>

#include "BarShare.h"
#include "HourLabel.h"
#include "HourlyDisplay.h"
#include "RecordedList.h"
#include "StatusSink.h"
#include "TraceWriter.h"
#include "support/ServerWaitFilter.h"

class AlertRecorder : public StatusSink, public TraceWriter, public HourlyDisplay
{
public:
	struct Bar
	{
		std::string text;
		float max = 0;
		float value = 0;
		rgb_color color = {0, 0, 0, 0};
		std::string trailing;
	};

	void SetStatus(const char* text) override
	{
		status = text;
		if (waits.Keeps(status))
			log.push_back("status: " + status);
	}

	void FormatStatusText(int32 bar, const char* hour) override
	{
		bars[bar].text = HourLabel::MakeTraced(hour, *this);
		log.push_back("bar " + std::to_string(bar) + " text: " + bars[bar].text);
	}

	void StatusProperties(int32 bar, int32 value, int32 total) override
	{
		Bar& b = bars[bar];
		b.max = std::max(0.0f, static_cast<float>(total));
		b.value = std::clamp(static_cast<float>(value), 0.0f, b.max);
		BarShare share(b.value, total);
		b.color = share.Color();
		b.trailing = share.TrailingText();
		log.push_back("bar " + std::to_string(bar) + ": " + std::to_string(value) + " of " +
		              std::to_string(total) + " " + b.trailing);
	}

	void SetBoxLabel(const char* label) override
	{
		boxLabel = label;
		log.push_back("box: " + boxLabel);
	}

	// The log's entries that start with prefix, without it.
	std::vector<std::string> Lines(const std::string& prefix) const
	{
		std::vector<std::string> lines;
		for (const std::string& entry : log) {
			if (entry.compare(0, prefix.size(), prefix) == 0)
				lines.push_back(entry.substr(prefix.size()));
		}
		return lines;
	}

	std::vector<std::string> log;
	std::string status;
	ServerWaitFilter waits;
	Bar bars[5];
	std::string boxLabel;
	RecordedList sources{"sources", &log};
	RecordedList detections{"detections", &log};
	RecordedList dates{"dates", &log};
	RecordedList alerts{"alerts", &log};

protected:
	void Write(Stream stream, std::string_view text) override
	{
		log.push_back((stream == kOutput ? "out: " : "err: ") + std::string(text));
	}
};

#endif  // ALERT_RECORDER_H
