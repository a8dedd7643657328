-- A deterministic generator of realistic alert data for the Snort tables of
-- snort-schema.sql. Load this file into a session, then call
--   SELECT pg_temp.vantarel_generate(seed, alerts, span, anchor);
-- The functions live in the session's temporary schema, so the database keeps
-- nothing but Snort's own tables and rows afterwards.
--
-- Every value comes from a hash of (seed, row number, purpose) rather than
-- from random(), so the same seed, size, span and anchor give the same rows
-- in any session, and a changed seed gives different ones. Rows are made in
-- time order with generate_series; nothing is sorted.

-- A number in [0, 1) drawn for row i and purpose salt.
CREATE OR REPLACE FUNCTION pg_temp.vt_unit(seed INT8, i INT8, salt INT8) RETURNS FLOAT8
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT (hashint8extended(i, seed * 1009 + salt) & 2147483647)::FLOAT8 / 2147483648.0 $$;

-- A whole number in [0, n) drawn for row i and purpose salt.
CREATE OR REPLACE FUNCTION pg_temp.vt_pick(seed INT8, i INT8, salt INT8, n INT8) RETURNS INT8
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT (hashint8extended(i, seed * 1009 + salt) & 2147483647) % n $$;

-- The classes, in the order of their sig_class_id.
CREATE OR REPLACE FUNCTION pg_temp.vt_classes() RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
	INSERT INTO sig_class (sig_class_id, sig_class_name)
	SELECT n, name FROM unnest(ARRAY[
		'attempted-recon', 'web-application-attack', 'attempted-admin', 'trojan-activity',
		'policy-violation', 'bad-unknown', 'attempted-dos', 'misc-activity',
		'network-scan', 'protocol-command-decode', 'successful-recon-limited',
		'denial-of-service']) WITH ORDINALITY AS c (name, n);
	PERFORM setval('sig_class_sig_class_id_seq', (SELECT max(sig_class_id) FROM sig_class));
END
$$;

-- Three sensors; the third logs in "fast" mode and so fills only the header
-- columns that may not be NULL.
CREATE OR REPLACE FUNCTION pg_temp.vt_sensors() RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
	INSERT INTO sensor (sid, hostname, interface, filter, detail, encoding, last_cid) VALUES
		(1, 'ids-dmz-01', 'eth1', NULL, 1, 0, 0),
		(2, 'ids-core-02', 'eth2', 'not net 10.9.0.0/16', 1, 0, 0),
		(3, 'ids-branch-03', 'enp3s0', NULL, 0, 0, 0);
	PERFORM setval('sensor_sid_seq', 3);
	-- Each block of 20 alerts in time order holds 11 of sensor 1, 6 of sensor 2
	-- and 3 of sensor 3, in this fixed interleaving; a sensor's rank within the
	-- block gives its cid without counting rows.
	CREATE TEMP TABLE vt_slot AS
	SELECT slot - 1 AS slot, sensor,
		(row_number() OVER (PARTITION BY sensor ORDER BY slot) - 1)::INT8 AS rank,
		count(*) OVER (PARTITION BY sensor)::INT8 AS per_block
	FROM unnest(ARRAY[1, 2, 1, 1, 3, 1, 2, 1, 1, 2, 1, 3, 1, 2, 1, 1, 2, 3, 1, 2])
		WITH ORDINALITY AS s (sensor, slot);
END
$$;

-- The rule catalogue: each family crosses its targets with its actions. A
-- target carries the service port (TCP, UDP) or the ICMP type and code of its
-- alerts. Families without a class stand for local rules and preprocessors;
-- the preprocessor families (kind 0) have no header rows at all.
CREATE OR REPLACE FUNCTION pg_temp.vt_rules() RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
	CREATE TEMP TABLE vt_family (fam INT, prefix TEXT, class_id INT8, prio INT8, kind INT2,
		flags INT2, gid INT8, targets TEXT[], ports INT[], actions TEXT[]);
	INSERT INTO vt_family VALUES
	(1, 'WEB-APP', 2, 1, 6, 24, 1,
		ARRAY['login form', 'admin panel', 'file upload handler', 'search page', 'REST endpoint',
			'CMS plugin', 'wiki page', 'shopping cart', 'image resizer', 'report viewer',
			'webmail client', 'forum thread view'],
		ARRAY[80, 443, 80, 443, 8080, 80, 80, 443, 8080, 443, 443, 80],
		ARRAY['SQL injection attempt', 'path traversal attempt', 'command injection attempt',
			'cross-site scripting attempt', 'remote file include attempt',
			'serialized object upload']),
	(2, 'SERVER', 3, 1, 6, 24, 1,
		ARRAY['SSH daemon', 'SMB service', 'RDP service', 'FTP daemon', 'mail transfer agent',
			'MySQL listener', 'telnet service', 'VNC server', 'MSSQL listener'],
		ARRAY[22, 445, 3389, 21, 25, 3306, 23, 5900, 1433],
		ARRAY['brute force login attempt', 'buffer overflow attempt', 'default credentials login',
			'authentication bypass attempt', 'malformed handshake']),
	(3, 'SCAN', 1, 2, 6, 2, 1,
		ARRAY['SSH daemon', 'SMB service', 'RDP service', 'FTP daemon', 'mail transfer agent',
			'MySQL listener', 'telnet service', 'VNC server', 'web server'],
		ARRAY[22, 445, 3389, 21, 25, 3306, 23, 5900, 80],
		ARRAY['version probe', 'banner grab', 'enumeration attempt', 'fingerprinting sweep']),
	(4, 'MALWARE-CNC', 4, 1, 6, 24, 1,
		ARRAY['Kervold', 'Astrine', 'Bluemoth', 'Quillrat', 'Tessari', 'Norvik', 'Drakspire',
			'Umbrafin'],
		ARRAY[443, 80, 8443, 443, 4444, 80, 443, 8080],
		ARRAY['beacon check-in', 'configuration download', 'exfiltration upload',
			'keep-alive heartbeat']),
	(5, 'POLICY', 5, 3, 6, 24, 1,
		ARRAY['peer-to-peer tracker announce', 'remote desktop tool session',
			'cloud storage upload', 'mining pool login', 'anonymising proxy connection',
			'instant messenger login', 'game client update', 'IRC channel join'],
		ARRAY[6969, 5938, 443, 3333, 9050, 5222, 443, 6667],
		ARRAY['detected', 'outbound']),
	(6, 'DNS', 6, 2, 17, NULL, 1,
		ARRAY['query for newly registered domain', 'response with oversized record',
			'zone transfer request', 'query for dynamic DNS host', 'tunnelling pattern',
			'amplification query', 'query with overlong label'],
		ARRAY[53, 53, 53, 53, 53, 53, 53],
		ARRAY['', 'from external host']),
	(7, 'SERVER-UDP', 7, 2, 17, NULL, 1,
		ARRAY['SNMP public community request', 'NTP monlist request', 'SSDP discovery flood',
			'SIP REGISTER scan', 'TFTP get of configuration file', 'NetBIOS name query',
			'Memcached stats request', 'Syslog message'],
		ARRAY[161, 123, 1900, 5060, 69, 137, 11211, 514],
		ARRAY['', 'from external host']),
	(8, 'ICMP', 8, 3, 1, NULL, 1,
		ARRAY['echo request', 'echo reply', 'port unreachable', 'time exceeded in transit',
			'host redirect', 'timestamp request', 'address mask request', 'large packet',
			'ping sweep', 'traceroute'],
		ARRAY[800, 0, 303, 1100, 501, 1300, 1700, 800, 800, 1100],
		ARRAY['', 'from external net']),
	(9, 'LOCAL', NULL, 2, 6, 24, 1,
		ARRAY['intranet wiki access from guest VLAN', 'backup server login from workstation',
			'printer admin page access', 'legacy HR application request'],
		ARRAY[443, 22, 80, 8080],
		ARRAY['', 'after hours']),
	(10, 'LOCAL', NULL, 3, 17, NULL, 1,
		ARRAY['DHCP offer from unknown server', 'mDNS query crossing subnets'],
		ARRAY[67, 5353],
		ARRAY['']),
	(11, 'LOCAL', NULL, 3, 1, NULL, 1,
		ARRAY['ping of core switch from user subnet'],
		ARRAY[800],
		ARRAY['']),
	(12, 'PORTSCAN', NULL, 3, 0, NULL, 122,
		ARRAY['TCP portscan', 'TCP decoy portscan', 'TCP portsweep', 'TCP distributed portscan',
			'UDP portscan', 'UDP portsweep', 'ICMP sweep', 'IP protocol scan', 'open port'],
		ARRAY[0, 0, 0, 0, 0, 0, 0, 0, 0],
		ARRAY['', 'filtered']),
	(13, 'STREAM', NULL, 3, 0, NULL, 129,
		ARRAY['reassembly overlap with different data', 'data on closed stream',
			'window size exceeded'],
		ARRAY[0, 0, 0],
		ARRAY['']);

	CREATE TEMP TABLE vt_rule AS
	SELECT row_number() OVER (ORDER BY f.fam, t.n, a.n)::INT4 AS sig_id,
		trim(f.prefix || ' ' || t.target || ' ' || a.action) AS name,
		f.class_id, f.prio, f.kind, f.flags, f.gid, f.ports[t.n] AS port,
		f.fam, t.n AS target_no, a.n AS action_no
	FROM vt_family f,
		unnest(f.targets) WITH ORDINALITY AS t (target, n),
		unnest(f.actions) WITH ORDINALITY AS a (action, n);
END
$$;

-- Fills signature from the catalogue and ranks the rules of each kind by how
-- often they fire: the rank is drawn from the seed, so a seed decides which
-- rules are the noisy ones.
CREATE OR REPLACE FUNCTION pg_temp.vt_signatures(seed INT8) RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
	INSERT INTO signature (sig_id, sig_name, sig_class_id, sig_priority, sig_rev, sig_sid,
		sig_gid)
	SELECT sig_id, name, class_id, prio, 1 + pg_temp.vt_pick(seed, sig_id, 11, 12),
		CASE WHEN gid = 1 THEN 2100000 + fam * 1000 + target_no * 10 + action_no
			ELSE fam * 10 + target_no END,
		gid
	FROM vt_rule;
	PERFORM setval('signature_sig_id_seq', (SELECT max(sig_id) FROM signature));

	CREATE TEMP TABLE vt_ranked AS
	SELECT r.*, (row_number() OVER (PARTITION BY kind
			ORDER BY pg_temp.vt_unit(seed, sig_id, 12), sig_id) - 1)::INT8 AS rank,
		count(*) OVER (PARTITION BY kind)::INT8 AS of_kind
	FROM vt_rule r;
	CREATE INDEX ON vt_ranked (kind, rank);

	INSERT INTO reference_system (ref_system_id, ref_system_name)
	SELECT n, name FROM unnest(ARRAY['bugtraq', 'cve', 'url', 'nessus', 'arachnids'])
		WITH ORDINALITY AS s (name, n);
	PERFORM setval('reference_system_ref_system_id_seq', 5);
	INSERT INTO reference (ref_id, ref_system_id, ref_tag)
	SELECT sig_id, 2, format('%s-%s', 2015 + pg_temp.vt_pick(seed, sig_id, 13, 11),
		1000 + pg_temp.vt_pick(seed, sig_id, 14, 40000))
	FROM vt_rule WHERE gid = 1 AND sig_id % 3 = 0;
	PERFORM setval('reference_ref_id_seq', (SELECT coalesce(max(ref_id), 1) FROM reference));
	INSERT INTO sig_reference (sig_id, ref_seq, ref_id)
	SELECT ref_id, 1, ref_id FROM reference;
END
$$;

-- Spreads the alerts over the hours of the span: each hour gets a share by
-- the daily rhythm (quiet at 04:00, busiest at 16:00), quieter weekends, some
-- noise and a rare attack wave. The five latest hours always get at least one
-- alert each, so a dashboard's recent hours are never empty.
CREATE OR REPLACE FUNCTION pg_temp.vt_hours(seed INT8, alerts INT8, span INTERVAL, anchor TIMESTAMPTZ)
RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
	CREATE TEMP TABLE vt_hour AS
	WITH win AS (
		SELECT k,
			greatest(date_trunc('hour', anchor) - k * INTERVAL '1 hour', anchor - span) AS t0,
			least(date_trunc('hour', anchor) - (k - 1) * INTERVAL '1 hour', anchor) AS t1
		FROM generate_series(0, ceil(extract(epoch FROM span) / 3600)::INT8 + 1) AS k
	), live AS (
		SELECT win.*, row_number() OVER (ORDER BY k) AS age FROM win WHERE t1 > t0
	), weighted AS (
		SELECT k, t0, t1,
			extract(epoch FROM t1 - t0) / 3600.0
			* (0.3 + 0.7 * (0.5 - 0.5 * cos(2 * pi() * (extract(hour FROM t0) - 4) / 24)))
			* CASE WHEN extract(isodow FROM t0) >= 6 THEN 0.6 ELSE 1.0 END
			* (0.75 + 0.5 * pg_temp.vt_unit(seed, k, 21))
			* CASE WHEN pg_temp.vt_unit(seed, k, 22) < 0.03 THEN 4.0 ELSE 1.0 END AS w,
			CASE WHEN age <= least(5, alerts) THEN 1 ELSE 0 END AS reserved
		FROM live
	), summed AS (
		SELECT weighted.*, sum(w) OVER (ORDER BY k DESC) AS cw, sum(w) OVER () AS tw,
			sum(reserved) OVER () AS tr
		FROM weighted
	), counted AS (
		SELECT k, t0, t1,
			(round((alerts - tr) * cw / tw) - round((alerts - tr) * (cw - w) / tw))::INT8
				+ reserved AS cnt
		FROM summed
	)
	SELECT k, t0, t1, cnt, (sum(cnt) OVER (ORDER BY k DESC) - cnt)::INT8 AS first
	FROM counted WHERE cnt > 0;
END
$$;

-- One row per alert with everything its table rows need, in time order.
CREATE OR REPLACE FUNCTION pg_temp.vt_events(seed INT8) RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
	CREATE TEMP TABLE vt_kind AS
	SELECT kind, count(*)::INT8 AS of_kind FROM vt_rule GROUP BY kind;
	-- Temporary tables get no statistics on their own; without them the
	-- planner picks nested loops that make this step a hundred times slower.
	ANALYZE vt_slot, vt_ranked, vt_hour, vt_kind;

	CREATE TEMP TABLE vt_event AS
	SELECT a.i, s.sensor AS sid, (a.i / 20) * s.per_block + s.rank + 1 AS cid,
		r.sig_id, r.kind, r.flags, r.port, a.ts,
		CASE
			WHEN a.us < 0.22 THEN 3405803853  -- 203.0.113.77
			WHEN a.us < 0.34 THEN 3325256727  -- 198.51.100.23
			WHEN a.us < 0.42 THEN 3221226134  -- 192.0.2.150
			WHEN a.us < 0.48 THEN 169090600   -- 10.20.30.40, an infected desktop
			WHEN a.us < 0.52 THEN 2886731017  -- 172.16.5.9
			ELSE (ARRAY[45, 61, 77, 91, 103, 117, 141, 185, 193, 212, 218, 222])
					[1 + a.pool % 12]::INT8 * 16777216
				+ pg_temp.vt_pick(seed, a.pool, 31, 16777216)
		END AS src,
		167772160 + 256 * (1 + a.dpool % 4) + 10 + pg_temp.vt_pick(seed, a.dpool, 32, 200)
			AS dst
	FROM (
		SELECT i,
			h.t0 + (h.t1 - h.t0) * (((i - h.first) + pg_temp.vt_unit(seed, i, 2)) / h.cnt)
				AS ts,
			CASE
				WHEN pg_temp.vt_unit(seed, i, 1) < 0.05 THEN 0
				WHEN pg_temp.vt_unit(seed, i, 1) < 0.74 THEN 6
				WHEN pg_temp.vt_unit(seed, i, 1) < 0.93 THEN 17
				ELSE 1
			END::INT2 AS kind,
			pg_temp.vt_unit(seed, i, 3) AS usig,
			pg_temp.vt_unit(seed, i, 4) AS us,
			floor(2000 * power(pg_temp.vt_unit(seed, i, 5), 2))::INT8 AS pool,
			floor(48 * power(pg_temp.vt_unit(seed, i, 7), 2))::INT8 AS dpool
		FROM vt_hour h, generate_series(h.first, h.first + h.cnt - 1) AS i
	) a
	JOIN vt_slot s ON s.slot = a.i % 20
	JOIN vt_kind k ON k.kind = a.kind
	JOIN vt_ranked r ON r.kind = a.kind
		AND r.rank = floor(k.of_kind * power(a.usig, 3))::INT8;
END
$$;

-- Writes event and its header rows. Sensor 3 logs in fast mode: its header
-- rows carry only the columns that may not be NULL.
CREATE OR REPLACE FUNCTION pg_temp.vt_store(seed INT8) RETURNS VOID LANGUAGE plpgsql AS $$
DECLARE
	ix RECORD;
BEGIN
	-- Building the secondary indexes once after loading is several times
	-- faster than keeping them up to date row by row.
	CREATE TEMP TABLE vt_index AS
	SELECT indexname, indexdef FROM pg_indexes
	WHERE schemaname = current_schema()
		AND tablename IN ('event', 'iphdr', 'tcphdr', 'udphdr', 'icmphdr')
		AND indexname NOT IN (SELECT conname FROM pg_constraint WHERE contype = 'p');
	FOR ix IN SELECT * FROM vt_index LOOP
		EXECUTE format('DROP INDEX %I', ix.indexname);
	END LOOP;

	INSERT INTO event (sid, cid, signature, timestamp)
	SELECT sid, cid, sig_id, ts FROM vt_event;

	INSERT INTO iphdr (sid, cid, ip_src, ip_dst, ip_ver, ip_hlen, ip_tos, ip_len, ip_id,
		ip_flags, ip_off, ip_ttl, ip_proto, ip_csum)
	SELECT sid, cid, src, dst,
		CASE WHEN full_log THEN 4 END,
		CASE WHEN full_log THEN 5 END,
		CASE WHEN full_log THEN 0 END,
		CASE WHEN full_log THEN 40 + pg_temp.vt_pick(seed, i, 41, 1460) END,
		CASE WHEN full_log THEN pg_temp.vt_pick(seed, i, 42, 65536) END,
		CASE WHEN full_log THEN (pg_temp.vt_pick(seed, i, 43, 5) < 4)::INT * 2 END,
		CASE WHEN full_log THEN 0 END,
		CASE WHEN full_log THEN (ARRAY[64, 128, 255])[1 + pg_temp.vt_pick(seed, i, 44, 3)]
			- pg_temp.vt_pick(seed, i, 45, 20) END,
		kind,
		CASE WHEN full_log THEN pg_temp.vt_pick(seed, i, 46, 65536) END
	FROM (SELECT *, sid <> 3 AS full_log FROM vt_event WHERE kind <> 0) e;

	INSERT INTO tcphdr (sid, cid, tcp_sport, tcp_dport, tcp_seq, tcp_ack, tcp_off, tcp_res,
		tcp_flags, tcp_win, tcp_csum, tcp_urp)
	SELECT sid, cid, 1024 + pg_temp.vt_pick(seed, i, 51, 64512), port,
		CASE WHEN full_log THEN pg_temp.vt_pick(seed, i, 52, 4294967296) END,
		CASE WHEN full_log AND flags <> 2 THEN pg_temp.vt_pick(seed, i, 53, 4294967296)
			WHEN full_log THEN 0 END,
		CASE WHEN full_log THEN 5 + 3 * (flags = 2)::INT END,
		CASE WHEN full_log THEN 0 END,
		flags,
		CASE WHEN full_log THEN (ARRAY[1024, 8192, 29200, 64240, 65535])
			[1 + pg_temp.vt_pick(seed, i, 54, 5)] END,
		CASE WHEN full_log THEN pg_temp.vt_pick(seed, i, 55, 65536) END,
		CASE WHEN full_log THEN 0 END
	FROM (SELECT *, sid <> 3 AS full_log FROM vt_event WHERE kind = 6) e;

	INSERT INTO udphdr (sid, cid, udp_sport, udp_dport, udp_len, udp_csum)
	SELECT sid, cid, 1024 + pg_temp.vt_pick(seed, i, 61, 64512), port,
		CASE WHEN full_log THEN 8 + pg_temp.vt_pick(seed, i, 62, 512) END,
		CASE WHEN full_log THEN pg_temp.vt_pick(seed, i, 63, 65536) END
	FROM (SELECT *, sid <> 3 AS full_log FROM vt_event WHERE kind = 17) e;

	INSERT INTO icmphdr (sid, cid, icmp_type, icmp_code, icmp_csum, icmp_id, icmp_seq)
	SELECT sid, cid, port / 100, port % 100,
		CASE WHEN full_log THEN pg_temp.vt_pick(seed, i, 71, 65536) END,
		CASE WHEN full_log AND port / 100 IN (0, 8, 13) THEN pg_temp.vt_pick(seed, i, 72, 65536)
			END,
		CASE WHEN full_log AND port / 100 IN (0, 8, 13) THEN 1 + pg_temp.vt_pick(seed, i, 73, 999)
			END
	FROM (SELECT *, sid <> 3 AS full_log FROM vt_event WHERE kind = 1) e;

	FOR ix IN SELECT * FROM vt_index LOOP
		EXECUTE ix.indexdef;
	END LOOP;
	DROP TABLE vt_index;

	UPDATE sensor SET last_cid = coalesce((SELECT max(cid) FROM event WHERE event.sid = sensor.sid), 0);
END
$$;

-- The entry point: fills empty Snort tables with alerts newest at anchor and
-- oldest at anchor - span. Refuses a database that already holds events, so
-- it never mixes into or overwrites real data.
CREATE OR REPLACE FUNCTION pg_temp.vantarel_generate(seed INT8, alerts INT8, span INTERVAL,
	anchor TIMESTAMPTZ DEFAULT now()) RETURNS INT8 LANGUAGE plpgsql AS $$
BEGIN
	IF alerts < 0 OR alerts > 100000000 THEN
		RAISE EXCEPTION 'alert count % is out of range (0 to 100000000)', alerts;
	END IF;
	IF span < INTERVAL '1 hour' THEN
		RAISE EXCEPTION 'span % is shorter than one hour', span;
	END IF;
	IF EXISTS (SELECT 1 FROM event) OR EXISTS (SELECT 1 FROM signature) THEN
		RAISE EXCEPTION 'the database already holds alerts; generate into an empty one';
	END IF;
	PERFORM pg_temp.vt_classes();
	PERFORM pg_temp.vt_sensors();
	PERFORM pg_temp.vt_rules();
	PERFORM pg_temp.vt_signatures(seed);
	PERFORM pg_temp.vt_hours(seed, alerts, span, anchor);
	PERFORM pg_temp.vt_events(seed);
	PERFORM pg_temp.vt_store(seed);
	DROP TABLE vt_slot, vt_family, vt_rule, vt_ranked, vt_hour, vt_kind, vt_event;
	RETURN alerts;
END
$$;
