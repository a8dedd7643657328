-- Turns Snort's table event into one partitioned by the month of its time
-- stamp, keeping its rows, its columns and its indexes, so that the
-- dashboard's queries run on it unchanged. Run it as the table's owner, in
-- a quiet moment (it holds the table for the whole copy), then grant the
-- dashboard's role SELECT on event again and ANALYZE.
--
-- A partitioned table's primary key must contain the partition key, so the
-- key becomes (sid, cid, timestamp): the database no longer stops a second
-- row with the same (sid, cid) and another time stamp. Snort never reuses a
-- sensor's cid, so nothing changes for the rows it writes.
--
-- Partitions are made for every month from the oldest alert to the month
-- after the current one; a default partition takes anything outside them.
-- Make next month's partition before it begins (one CREATE TABLE ...
-- PARTITION OF, as below), or its alerts land in the default partition,
-- which then has to be emptied before that month's partition can be made.

BEGIN;

LOCK TABLE event IN ACCESS EXCLUSIVE MODE;
ALTER TABLE event RENAME TO event_unpartitioned;
ALTER TABLE event_unpartitioned RENAME CONSTRAINT event_pkey TO event_unpartitioned_pkey;
ALTER INDEX IF EXISTS signature_idx RENAME TO event_unpartitioned_signature_idx;
ALTER INDEX IF EXISTS timestamp_idx RENAME TO event_unpartitioned_timestamp_idx;

CREATE TABLE event (
	sid INT4 NOT NULL,
	cid INT8 NOT NULL,
	signature INT4 NOT NULL,
	timestamp TIMESTAMP WITH TIME ZONE NOT NULL
) PARTITION BY RANGE (timestamp);

DO $$
DECLARE
	month TIMESTAMPTZ;
	last_month TIMESTAMPTZ;
BEGIN
	SELECT date_trunc('month', coalesce(min(timestamp), now())),
		date_trunc('month', greatest(max(timestamp), now())) + INTERVAL '1 month'
		INTO month, last_month
	FROM event_unpartitioned;
	WHILE month <= last_month LOOP
		EXECUTE format('CREATE TABLE %I PARTITION OF event FOR VALUES FROM (%L) TO (%L)',
			'event_' || to_char(month, 'YYYY_MM'), month, month + INTERVAL '1 month');
		month := month + INTERVAL '1 month';
	END LOOP;
END
$$;
CREATE TABLE event_default PARTITION OF event DEFAULT;

INSERT INTO event (sid, cid, signature, timestamp)
SELECT sid, cid, signature, timestamp FROM event_unpartitioned;

-- Built after the copy, which is several times faster than keeping them up
-- to date row by row. Each partition gets its own index.
ALTER TABLE event ADD PRIMARY KEY (sid, cid, timestamp);
CREATE INDEX signature_idx ON event (signature);
CREATE INDEX timestamp_idx ON event (timestamp);

DROP TABLE event_unpartitioned;

COMMIT;
