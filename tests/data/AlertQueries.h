/*
 * Holds SQL that reduces a whole database to one comparable value: two hashes over the rows and a
 * table of rules whose queries count violations. The hashes sort the row texts, so physical row
 * order doesn't matter, and a letter before each row keeps equal texts from different tables
 * apart. The hash with a time limit leaves out the sensor table, whose last_cid moves on when
 * alerts are appended.
 */
#ifndef _ALERT_QUERIES_H
#define _ALERT_QUERIES_H

// Queries that check generated alerts, shared by the generator's tests.

// Every row of every Snort table, folded into one hash.
inline const char* const kFingerprint =
    "SELECT md5(string_agg(t, '|' ORDER BY t)) FROM ("
    "SELECT 'e' || e::TEXT AS t FROM event e UNION ALL SELECT 'i' || i::TEXT FROM iphdr i "
    "UNION ALL SELECT 't' || t::TEXT FROM tcphdr t UNION ALL SELECT 'u' || u::TEXT FROM udphdr u "
    "UNION ALL SELECT 'c' || c::TEXT FROM icmphdr c "
    "UNION ALL SELECT 's' || s::TEXT FROM signature s UNION ALL SELECT 'n' || n::TEXT FROM sensor n"
    ") AS everything";

// The rows of the alerts up to the time $1 and the signatures, in one hash.
inline const char* const kFingerprintUpTo =
    "SELECT md5(string_agg(t, '|' ORDER BY t)) FROM ("
    "SELECT 'e' || e::TEXT AS t FROM event e WHERE e.timestamp <= $1 "
    "UNION ALL SELECT 'i' || i::TEXT FROM iphdr i JOIN event e USING (sid, cid) "
    "WHERE e.timestamp <= $1 "
    "UNION ALL SELECT 't' || t::TEXT FROM tcphdr t JOIN event e USING (sid, cid) "
    "WHERE e.timestamp <= $1 "
    "UNION ALL SELECT 'u' || u::TEXT FROM udphdr u JOIN event e USING (sid, cid) "
    "WHERE e.timestamp <= $1 "
    "UNION ALL SELECT 'c' || c::TEXT FROM icmphdr c JOIN event e USING (sid, cid) "
    "WHERE e.timestamp <= $1 "
    "UNION ALL SELECT 's' || s::TEXT FROM signature s) AS upTo";

struct Inconsistency
{
	// Shown as the trace text when a rule fails, so it is worded as the rule that should hold.
	const char* what;
	const char* sql;  // counts the rows that break the rule; 0 when it holds
};

// The third rule compares totals, so any difference, even a negative one, breaks it; the second
// matches the rows one by one. The numbering rule needs last_cid to equal both the count and the
// highest cid: cids 1, 2 and 4 give 3 and 4, which no last_cid can satisfy. In the last rule a
// sensor's first alert has no predecessor and gives null, which isn't counted, and equal times are
// allowed.
inline const Inconsistency kInconsistencies[] = {
    {"every header row belongs to an event",
     "SELECT count(*) FROM iphdr LEFT JOIN event USING (sid, cid) WHERE event.cid IS NULL"},
    {"an event with an IP header has exactly the protocol row that ip_proto names",
     "SELECT count(*) FROM iphdr i "
     "LEFT JOIN tcphdr t USING (sid, cid) LEFT JOIN udphdr u USING (sid, cid) "
     "LEFT JOIN icmphdr c USING (sid, cid) WHERE NOT ("
     "(ip_proto = 6 AND t.cid IS NOT NULL AND u.cid IS NULL AND c.cid IS NULL) OR "
     "(ip_proto = 17 AND u.cid IS NOT NULL AND t.cid IS NULL AND c.cid IS NULL) OR "
     "(ip_proto = 1 AND c.cid IS NOT NULL AND t.cid IS NULL AND u.cid IS NULL))"},
    {"no protocol row without its IP header",
     "SELECT (SELECT count(*) FROM tcphdr) + (SELECT count(*) FROM udphdr) "
     "+ (SELECT count(*) FROM icmphdr) - (SELECT count(*) FROM iphdr)"},
    {"every event has its signature",
     "SELECT count(*) FROM event e LEFT JOIN signature s ON s.sig_id = e.signature "
     "WHERE s.sig_id IS NULL"},
    {"each sensor numbers its events 1, 2, 3... and records the last",
     "SELECT count(*) FROM sensor s WHERE last_cid <> "
     "(SELECT count(*) FROM event e WHERE e.sid = s.sid) OR last_cid <> "
     "(SELECT coalesce(max(cid), 0) FROM event e WHERE e.sid = s.sid)"},
    {"a sensor's later alerts have later numbers",
     "SELECT count(*) FROM (SELECT cid, lag(timestamp) OVER (PARTITION BY sid ORDER BY cid) "
     "> timestamp AS back FROM event) AS e WHERE back"},
};

#endif  // _ALERT_QUERIES_H
