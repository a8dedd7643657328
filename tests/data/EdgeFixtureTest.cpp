// The hand-written edge rows of data/edge-fixture.sql: they load, and they
// hold exactly the awkward values other tests rely on.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgDatabaseTest.h"

namespace {

class EdgeFixtureTest : public PgDatabaseTest
{
protected:
	void SetUp() override
	{
		PgDatabaseTest::SetUp();
		if (!HasFatalFailure())
			UseEdgeFixture();
	}

	std::string NameOf(int id)
	{
		return Value("SELECT sig_name FROM signature WHERE sig_id = $1", {std::to_string(id)});
	}
};

TEST_F(EdgeFixtureTest, NamesSurviveByteForByte)
{
	struct Name
	{
		int id;
		std::string text;
	};
	const Name names[] = {
	    {3, "FORMAT %s%s%n %d %x probe"},
	    {4, "QUOTE it's a \"quoted\" \\ name'); DROP TABLE event; --"},
	    {5,
	     "\xC3\x9C"
	     "BERPR\xC3\x9C"
	     "FUNG na\xC3\xAFve d\xC3\xA9tect\xC3\xA9 \xE2\x80\x94 "
	     "\xE6\x94\xBB\xE6\x92\x83\xE3\x81\xAE\xE8\xA9\xA6\xE3\x81\xBF \xE2\x98\x83"},
	    {7, "<b>bold</b> &amp; <i>markup</i>"},
	    {8, "TAB\there NEWLINE\nthere"},
	    {9, ""},
	};
	for (const Name& name : names) {
		SCOPED_TRACE(name.id);
		EXPECT_EQ(NameOf(name.id), name.text);
	}
	std::string longName = NameOf(6);
	EXPECT_EQ(longName.size(), 102400u);
	EXPECT_EQ(longName.substr(0, 6), "LONG x");
}

TEST_F(EdgeFixtureTest, HoldsRowsWithoutClassOrHeaders)
{
	EXPECT_EQ(Value("SELECT string_agg(sig_id::TEXT, ',' ORDER BY sig_id) FROM signature "
	                "WHERE sig_class_id IS NULL"),
	          "2,7");
	// Events without any header row, one of them on the second sensor.
	EXPECT_EQ(Value("SELECT string_agg(sid || ':' || cid, ',' ORDER BY sid, cid) FROM event "
	                "LEFT JOIN iphdr USING (sid, cid) WHERE iphdr.cid IS NULL"),
	          "1:2,2:3");
	// An IP header claiming TCP without its TCP row, and a protocol beyond
	// the three the dashboard shows.
	EXPECT_EQ(Number("SELECT count(*) FROM iphdr LEFT JOIN tcphdr USING (sid, cid) "
	                 "WHERE ip_proto = 6 AND tcphdr.cid IS NULL"),
	          1);
	EXPECT_EQ(Number("SELECT count(*) FROM iphdr WHERE ip_proto NOT IN (1, 6, 17)"), 1);
	EXPECT_EQ(Number("SELECT count(*) FROM event e LEFT JOIN signature s "
	                 "ON s.sig_id = e.signature WHERE s.sig_id IS NULL"),
	          1);
	// The same cid on both sensors.
	EXPECT_EQ(Number("SELECT count(*) FROM event WHERE cid = 1"), 2);
}

TEST_F(EdgeFixtureTest, HoldsAddressesAndPortsAtAndBeyondTheirRanges)
{
	for (const char* address :
	     {"0", "4294967295", "-1", "4294967296", "9223372036854775807", "-9223372036854775808"}) {
		SCOPED_TRACE(address);
		EXPECT_GE(Number("SELECT count(*) FROM iphdr WHERE ip_src = $1::INT8 OR ip_dst = $1::INT8",
		                 {address}),
		          1);
	}
	for (const char* port : {"0", "65535", "-1", "70000", "65536"}) {
		SCOPED_TRACE(port);
		EXPECT_GE(Number("SELECT (SELECT count(*) FROM tcphdr WHERE $1::INT4 IN (tcp_sport, "
		                 "tcp_dport)) + (SELECT count(*) FROM udphdr WHERE $1::INT4 IN "
		                 "(udp_sport, udp_dport))",
		                 {port}),
		          1);
	}
	// 1970-01-01 00:00:00 and 2099-12-31 23:59:59 UTC, whatever the server's zone.
	EXPECT_EQ(Value("SELECT extract(epoch FROM min(timestamp))::INT8 || ' ' || "
	                "extract(epoch FROM max(timestamp))::INT8 FROM event"),
	          "0 4102444799");
}

}  // namespace
