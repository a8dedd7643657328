// The five SQL texts, byte for byte, with the status texts and the trace
// line that composing them writes.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertRecorder.h"
#include "AlertSql.h"
#include "QueryKind.h"

namespace {

// The fragments as the dashboard has always sent them, but for the top
// sources' join on the sensor; the alert query's parts are joined by
// " union all ".
const std::string kHourly =
    "(select date_part('hour', timestamp) as theHour,  count(*) as alerts, date(timestamp) as "
    "theDate\nfrom event group by  1,3 order by 3 desc,1 desc) limit ";
// The join needs both cid and sid, since two sensors can use the same cids: on cid alone, an event
// of one sensor would also pair with the other's header and be counted again. The newline, spaces
// and tab are part of the text compared.
const std::string kTopSources =
    "(select ip_src as src_address, count(*) as icounter from iphdr, event where  "
    "iphdr.cid = event.cid and iphdr.sid = event.sid \n      \t group by  src_address "
    "order by 2 desc) limit ";
const std::string kTopDetections =
    "(select signature.sig_name, count(*) from event,signature \n\t\t\twhere "
    "event.signature = signature.sig_id group by 1 order by 2 desc) limit ";
const std::string kTopDates =
    "(select date(timestamp), count(*) from event\tgroup by 1 order by 2 desc) limit ";

// Unlike the summary fragments, the four protocol fragments have no opening parenthesis, because
// one pair encloses the whole union. Each selects nine columns in the same order, as "union all"
// requires.
const std::string kTcp =
    "select event.sid, event.cid, signature.sig_name, 'TCP', ip_src, tcp_sport, ip_dst, "
    "tcp_dport,timestamp \nfrom event, iphdr, tcphdr, signature where event.cid = "
    "iphdr.cid and event.sid = iphdr.sid and event.cid = tcphdr.cid \nand event.sid = "
    "tcphdr.sid \nand signature.sig_id = event.signature ";
const std::string kUdp =
    "select event.sid, event.cid, signature.sig_name, 'UDP', ip_src, udp_sport, ip_dst, "
    "udp_dport,timestamp \nfrom event, iphdr, udphdr, signature where event.cid = "
    "iphdr.cid and event.sid = iphdr.sid and event.cid = udphdr.cid and event.sid = "
    "udphdr.sid and signature.sig_id = event.signature ";
// ICMP has no ports, so the constant 0 fills both port columns and keeps the column count at nine.
const std::string kIcmp =
    "select event.sid, event.cid, signature.sig_name, 'ICMP', ip_src, 0, ip_dst, "
    "0,timestamp \nfrom event, iphdr, icmphdr, signature where event.cid = iphdr.cid and "
    "event.sid = iphdr.sid and event.cid = icmphdr.cid and event.sid = icmphdr.sid and "
    "signature.sig_id = event.signature ";
// This part reads no header table, so both addresses are null and both ports 0. It ends without a
// space, which the leading space of kTail or " union all " supplies.
const std::string kRaw =
    std::string(
        "select event.sid, event.cid, signature.sig_name, 'RAW', null, 0, null, "
        "0,timestamp \nfrom event, signature where signature.sig_id = "
        "event.signature ") +
    "and sig_class_id is null";
// Following the last part of the union, the ordering applies to the combined rows. The parenthesis
// then closes, so the limit counts rows of the whole union and not of one protocol.
const std::string kTail = " order by timestamp desc) limit ";

const char* const kTcpStatus = "Compiling SQL for TCP/IP";
const char* const kUdpStatus = "Compiling SQL for UDP";
const char* const kIcmpStatus = "Compiling SQL for ICMP";
const char* const kRawStatus = "Compiling SQL for Portscans (raw)";

// The one recorder serves as both status sink and trace writer, so its log shows the order of the
// two kinds of output.
std::optional<std::string> Compose(AlertRecorder& recorder, int32 kind, uint64 count,
                                   const AlertProtocols& protocols = {})
{
	return AlertSql::Compose(kind, count, protocols, recorder, recorder);
}

TEST(AlertSqlTest, SummaryAndHourlyTextsEndInTheCount)
{
	struct Case
	{
		int32 kind;
		const std::string& fragment;
		const char* status;
	};
	const Case cases[] = {
	    {sqlHourly, kHourly, "Compiling SQL for Hourly Detections"},
	    {sqlTopSources, kTopSources, "Compiling SQL for Top Sources"},
	    {sqlTopDetections, kTopDetections, "Compiling SQL for Top Detections"},
	    {sqlTopDates, kTopDates, "Compiling SQL for Top Dates"},
	};
	for (const Case& c : cases) {
		// Zero must still be written out as "limit 0", and the last value is the largest a signed
		// 64-bit integer holds.
		for (uint64 count : {uint64(100), uint64(0), uint64(9223372036854775807ull)}) {
			SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(count));
			AlertRecorder recorder;
			// The boxes do not count for these kinds.
			EXPECT_EQ(Compose(recorder, c.kind, count, {true, true, true, true}),
			          c.fragment + std::to_string(count));
			// Comparing the whole log, not just its status lines, is what proves that no trace
			// line was written.
			EXPECT_EQ(recorder.log, std::vector<std::string>{std::string("status: ") + c.status})
			    << "one status text and no trace line";
		}
	}
}

TEST(AlertSqlTest, AlertTextUnitesTheTickedProtocolsInOrder)
{
	struct Case
	{
		AlertProtocols boxes;
		std::string beforeCount;
		std::vector<std::string> statuses;
	};
	const Case cases[] = {
	    {{true, false, false, false}, "(" + kTcp + kTail, {kTcpStatus}},
	    {{false, true, false, false}, "(" + kUdp + kTail, {kUdpStatus}},
	    {{false, false, true, false}, "(" + kIcmp + kTail, {kIcmpStatus}},
	    {{false, false, false, true}, "(" + kRaw + kTail, {kRawStatus}},
	    {{true, false, true, false},
	     "(" + kTcp + " union all " + kIcmp + kTail,
	     {kTcpStatus, kIcmpStatus}},
	    {{false, true, false, true},
	     "(" + kUdp + " union all " + kRaw + kTail,
	     {kUdpStatus, kRawStatus}},
	    {{true, true, true, true},
	     "(" + kTcp + " union all " + kUdp + " union all " + kIcmp + " union all " + kRaw + kTail,
	     {kTcpStatus, kUdpStatus, kIcmpStatus, kRawStatus}},
	};
	for (const Case& c : cases) {
		// Sixty characters reach just past the first part's protocol name, so cases that start
		// with the same protocol share a label.
		SCOPED_TRACE(c.beforeCount.substr(0, 60));
		AlertRecorder recorder;
		std::optional<std::string> text = Compose(recorder, sqlAlerts, 250, c.boxes);
		ASSERT_TRUE(text.has_value());
		EXPECT_EQ(*text, c.beforeCount + "250");
		std::vector<std::string> expected;
		for (const std::string& status : c.statuses)
			expected.push_back("status: " + status);
		// The trace line comes after the status texts and repeats the complete SQL, count
		// included.
		expected.push_back("out: The SQL was " + *text + " ok\n");
		EXPECT_EQ(recorder.log, expected);
	}
}

TEST(AlertSqlTest, AllFourProtocolsMake1091CharactersBeforeTheCount)
{
	AlertRecorder recorder;
	std::optional<std::string> text = Compose(recorder, sqlAlerts, 0, {true, true, true, true});
	ASSERT_TRUE(text.has_value());
	// The count 0 adds a single digit, so the whole text has 1092 characters.
	EXPECT_EQ(text->size(), 1091u + 1);
	EXPECT_EQ(text->back(), '0');
}

TEST(AlertSqlTest, NoProtocolTickedIsNothingToAsk)
{
	AlertRecorder recorder;
	// Here the trace line, with "None" in place of the SQL, comes before the status text.
	EXPECT_EQ(Compose(recorder, sqlAlerts, 100, {}), std::nullopt);
	std::vector<std::string> expected = {"out: The SQL was None ok\n", "status: Nothing Selected."};
	EXPECT_EQ(recorder.log, expected);
}

TEST(AlertSqlTest, AnUnknownKindComposesNothingAndSaysNothing)
{
	for (int32 kind : {-1, 5, 1000}) {
		AlertRecorder recorder;
		// All boxes are ticked, so the empty result can only come from the kind and not from a
		// lack of protocols.
		EXPECT_EQ(Compose(recorder, kind, 100, {true, true, true, true}), std::nullopt);
		EXPECT_TRUE(recorder.log.empty());
	}
}

}  // namespace
