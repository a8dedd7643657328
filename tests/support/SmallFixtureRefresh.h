#ifndef _SMALL_FIXTURE_REFRESH_H
#define _SMALL_FIXTURE_REFRESH_H

// What a refresh of the small fixture (seven alerts, TCP ticked) reports, in
// order, as the alert data's recorder writes it down: "status: TEXT", "out:
// LINE" (with its newline), the lists' rows, the bars and their box. The
// main window's test sees only the status line and the streams of the same
// refresh, so it takes the same transcript through StatusAndStreams.

#include <string>
#include <vector>

// alertSql is the alert list's SQL text, as the refresh composed it.
inline std::vector<std::string> SmallFixtureRefresh(const std::string& alertSql)
{
	return {
	    "status: Compiling SQL for Top Sources",
	    // Counted once per alert: the join is on the sensor too, though
	    // both sensors have cids 1 to 3.
	    "row sources: 192.168.1.1 | 3",
	    "row sources: 10.0.0.3 | 2",
	    "row sources: 192.168.1.2 | 1",
	    "status: Compiling SQL for Top Detections",
	    "out: Description is SCAN probe ok\n",
	    "row detections: SCAN probe | 4",
	    "out: Description is DNS query ok\n",
	    "row detections: DNS query | 2",
	    "out: Description is PORTSCAN sweep ok\n",
	    "row detections: PORTSCAN sweep | 1",
	    "status: Compiling SQL for Top Dates",
	    "out: Description is 2026-12-01 ok\n",
	    "row dates: 2026-12-01 | 6",
	    "out: Description is 2026-11-30 ok\n",
	    "row dates: 2026-11-30 | 1",
	    "status: Compiling SQL for Hourly Detections",
	    "out: the hour is 15 ok\n",
	    "out: alert text is 3 PM ok\n",
	    "bar 0 text: 3 PM",
	    "out: i is 0 j is 1 ok\n",
	    "out: the hour is 14 ok\n",
	    "out: alert text is 2 PM ok\n",
	    "bar 1 text: 2 PM",
	    "out: i is 1 j is 1 ok\n",
	    "out: the hour is 13 ok\n",
	    "out: alert text is 1 PM ok\n",
	    "bar 2 text: 1 PM",
	    "out: i is 2 j is 1 ok\n",
	    "out: the hour is 23 ok\n",
	    "out: alert text is 11 PM ok\n",
	    "bar 3 text: 11 PM",
	    "out: i is 3 j is 1 ok\n",
	    "out: We've exited out after 5 ok\n",
	    "out: item is 3 total is 3 ok\n",
	    "out: item is 2 total is 5 ok\n",
	    "out: item is 1 total is 6 ok\n",
	    "out: item is 1 total is 7 ok\n",
	    "out: item is 0 total is 7 ok\n",
	    "out: Total Alerts is 7 ok\n",
	    "box: 7 Alerts (last 5 hours)",
	    "bar 0: 3 of 7 (42.86%)   3",
	    "bar 1: 2 of 7 (28.57%)   2",
	    "bar 2: 1 of 7 (14.29%)   1",
	    "bar 3: 1 of 7 (14.29%)   1",
	    "bar 4: 0 of 7 (0.00%)   0",
	    "out: Finished updating status ok\n",
	    "status: Compiling SQL for TCP/IP",
	    "out: The SQL was " + alertSql + " ok\n",
	    "row alerts: 1 | SCAN probe | TCP | 192.168.1.1 | 1235 | 10.0.0.1 | 80 | "
	    "2026-12-01 15:20:00+00",
	    "row alerts: 1 | SCAN probe | TCP | 192.168.1.1 | 1234 | 10.0.0.1 | 80 | "
	    "2026-12-01 15:10:00+00",
	    "row alerts: 2 | DNS query | TCP | 192.168.1.2 | 4444 | 10.0.0.1 | 443 | "
	    "2026-12-01 13:00:00+00",
	    "row alerts: 2 | SCAN probe | TCP | 10.0.0.3 | 40000 | 10.0.0.1 | 22 | "
	    "2026-11-30 23:45:00+00",
	    "status: Ready.",
	};
}

// The entries of transcript a window shows on its status line or writes on
// its streams: no rows, bars or box.
inline std::vector<std::string> StatusAndStreams(const std::vector<std::string>& transcript)
{
	std::vector<std::string> kept;
	for (const std::string& entry : transcript) {
		for (const char* kind : {"status: ", "out: ", "err: "}) {
			if (entry.rfind(kind, 0) == 0)
				kept.push_back(entry);
		}
	}
	return kept;
}

// The rows of one list in transcript ("row LIST: A | B"), as cells.
inline std::vector<std::vector<std::string>> RowsOf(const std::vector<std::string>& transcript,
                                                    const std::string& list)
{
	const std::string mark = "row " + list + ": ";
	const std::string separator = " | ";
	std::vector<std::vector<std::string>> rows;
	for (const std::string& entry : transcript) {
		if (entry.rfind(mark, 0) != 0)
			continue;
		std::vector<std::string> cells;
		size_t start = mark.size();
		for (size_t end; (end = entry.find(separator, start)) != std::string::npos;
		     start = end + separator.size())
			cells.push_back(entry.substr(start, end - start));
		cells.push_back(entry.substr(start));
		rows.push_back(cells);
	}
	return rows;
}

#endif  // _SMALL_FIXTURE_REFRESH_H
