// The DDL of data/snort-schema.sql: the tables, columns and indexes of
// Snort's schema version 107 as the dashboard and real sensors use them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgDatabaseTest.h"

namespace {

// Checks a loaded schema by asking PostgreSQL's own catalogs, so what counts is what the server
// built and not how the DDL is written. The queries go through helpers inherited from the fixture
// base: Rows for whole results, Value for one text and Number for one count, with table and column
// names passed as parameters. Lists of expected names drive the column, key and index checks, and
// a trace names the entry that failed. The last test looks at contents instead, and expects lookup
// rows but no events.
class SnortSchemaTest : public PgDatabaseTest
{
};

// One expected column, spelled as information_schema reports it: the full type name, and YES or NO
// for nullable.
struct Column
{
	const char* table;
	const char* column;
	const char* type;
	const char* nullable;
};

// The columns the dashboard reads, and the keys every header table shares.
const Column kColumns[] = {
    {"event", "sid", "integer", "NO"},
    {"event", "cid", "bigint", "NO"},
    {"event", "signature", "integer", "NO"},
    {"event", "timestamp", "timestamp with time zone", "NO"},
    {"signature", "sig_id", "integer", "NO"},
    {"signature", "sig_name", "text", "NO"},
    {"signature", "sig_class_id", "bigint", "YES"},
    {"signature", "sig_priority", "bigint", "YES"},
    {"signature", "sig_sid", "bigint", "YES"},
    {"sig_class", "sig_class_name", "text", "NO"},
    {"sensor", "last_cid", "bigint", "NO"},
    {"sensor", "detail", "smallint", "YES"},
    {"iphdr", "ip_src", "bigint", "NO"},
    {"iphdr", "ip_dst", "bigint", "NO"},
    {"iphdr", "ip_proto", "smallint", "NO"},
    {"iphdr", "ip_ttl", "smallint", "YES"},
    {"iphdr", "ip_id", "integer", "YES"},
    {"tcphdr", "tcp_sport", "integer", "NO"},
    {"tcphdr", "tcp_dport", "integer", "NO"},
    {"tcphdr", "tcp_flags", "smallint", "NO"},
    {"tcphdr", "tcp_seq", "bigint", "YES"},
    {"udphdr", "udp_sport", "integer", "NO"},
    {"udphdr", "udp_dport", "integer", "NO"},
    {"icmphdr", "icmp_type", "smallint", "NO"},
    {"icmphdr", "icmp_code", "smallint", "NO"},
    {"icmphdr", "icmp_seq", "integer", "YES"},
    {"opt", "opt_data", "text", "YES"},
    {"data", "data_payload", "text", "YES"},
};

TEST_F(SnortSchemaTest, HasEveryTableOfARealDatabase)
{
	std::vector<Row> rows =
	    Rows("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY tablename");
	std::vector<std::string> tables;
	for (const Row& row : rows)
		tables.push_back(row[0]);
	// Compares the whole list, so an extra table fails just as a missing one does. The underscore
	// sorts before lower-case letters in byte order, which puts sig_reference ahead of signature.
	EXPECT_EQ(tables, (std::vector<std::string>{"data", "detail", "encoding", "event", "icmphdr",
	                                            "iphdr", "opt", "reference", "reference_system",
	                                            "schema", "sensor", "sig_class", "sig_reference",
	                                            "signature", "tcphdr", "udphdr"}));
}

TEST_F(SnortSchemaTest, ColumnsHaveSnortsTypes)
{
	for (const Column& column : kColumns) {
		SCOPED_TRACE(std::string(column.table) + "." + column.column);
		std::vector<Row> rows = Rows(
		    "SELECT data_type, is_nullable FROM information_schema.columns "
		    "WHERE table_name = $1 AND column_name = $2",
		    {column.table, column.column});
		// No row means that the column is missing, and the ASSERT then keeps rows[0] from being
		// read.
		ASSERT_EQ(rows.size(), 1u);
		EXPECT_EQ(rows[0], (Row{column.type, column.nullable}));
	}
}

TEST_F(SnortSchemaTest, KeysAndIndexesServeTheDashboardsJoins)
{
	for (const char* table : {"event", "iphdr", "tcphdr", "udphdr", "icmphdr"}) {
		SCOPED_TRACE(table);
		// conkey holds the key's column numbers in key order. WITH ORDINALITY numbers them and
		// string_agg sorts by that number, so a key declared as (cid, sid) would give "cid,sid"
		// and fail, although it covers the same columns.
		EXPECT_EQ(Value("SELECT string_agg(a.attname, ',' ORDER BY k.n) "
		                "FROM pg_constraint c, unnest(c.conkey) WITH ORDINALITY AS k (attnum, n), "
		                "pg_attribute a WHERE c.conrelid = $1::regclass AND c.contype = 'p' "
		                "AND a.attrelid = c.conrelid AND a.attnum = k.attnum",
		                {table}),
		          "sid,cid");
	}
	struct Indexed
	{
		const char* table;
		const char* column;
	};
	for (Indexed indexed :
	     {Indexed{"event", "signature"}, Indexed{"event", "timestamp"}, Indexed{"iphdr", "ip_src"},
	      Indexed{"iphdr", "ip_dst"}, Indexed{"signature", "sig_name"},
	      Indexed{"signature", "sig_class_id"}}) {
		SCOPED_TRACE(std::string(indexed.table) + "." + indexed.column);
		// Counts indexes made of this one column alone: indkey counts from 0, and indnatts = 1
		// leaves out wider ones such as the (sid, cid) key. The result must be exactly 1, so a
		// duplicate index fails too.
		EXPECT_EQ(Number("SELECT count(*) FROM pg_index i JOIN pg_attribute a "
		                 "ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0] "
		                 "WHERE i.indrelid = $1::regclass AND a.attname = $2 AND i.indnatts = 1",
		                 {indexed.table, indexed.column}),
		          1);
	}
}

TEST_F(SnortSchemaTest, HoldsTheVersionAndLookupRowsOnly)
{
	// Joining all rows checks number and value at once: a second version row would give "107,107".
	EXPECT_EQ(Value("SELECT string_agg(vseq::TEXT, ',') FROM schema"), "107");
	EXPECT_EQ(Value("SELECT string_agg(detail_text, ',' ORDER BY detail_type) FROM detail"),
	          "fast,full");
	// Sorted by encoding_type, not by name, so this fixes which encoding has the lowest, middle
	// and highest number.
	EXPECT_EQ(Value("SELECT string_agg(encoding_text, ',' ORDER BY encoding_type) FROM encoding"),
	          "hex,base64,ascii");
	// Counts cannot be negative, so a sum of 0 means that each of the four tables is empty.
	EXPECT_EQ(Number("SELECT (SELECT count(*) FROM event) + (SELECT count(*) FROM signature) "
	                 "+ (SELECT count(*) FROM sensor) + (SELECT count(*) FROM iphdr)"),
	          0);
}

}  // namespace
