-- A deterministic generator of realistic alert data for the Snort tables of
-- snort-schema.sql. Load this file into a session, then call
--   SELECT pg_temp.vantarel_generate(seed, alerts, span, anchor);
-- to fill empty tables, and later, as often as wanted,
--   SELECT pg_temp.vantarel_grow(seed, until, cap);
-- to append what the sensors raised since the newest alert. The functions
-- live in the session's temporary schema, so the database keeps nothing but
-- Snort's own tables and rows afterwards.
--
-- Every value comes from a hash of (seed, row number, purpose) rather than
-- from random(), so the same seed, size, span and anchor give the same rows
-- in any session, and a changed seed gives different ones. Rows are made in
-- time order with generate_series; nothing is sorted.
--
-- The network behind the sensors: servers in 10.1.0.0/16 (web servers
-- 10.1.1.10-13, DNS 10.1.1.53-54, one host per other service), desktops in
-- 10.20.1.0-10.20.8.255, a guest VLAN in 10.99.0.0/16, and the internet
-- outside. An alert's rule decides which way it goes: scans come from a few
-- outside scanners to many inside addresses, web attacks from outside to
-- the web servers on 80 and 443, command-and-control beacons from the
-- infected desktops (three of them) each to its malware's one server on one
-- port, and the infected desktops show up in the desktops' other alerts too.

-- A number in [0, 1) drawn for row i and purpose salt.
CREATE OR REPLACE FUNCTION pg_temp.vt_unit(seed INT8, i INT8, salt INT8) RETURNS FLOAT8
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT (hashint8extended(i, seed * 1009 + salt) & 2147483647)::FLOAT8 / 2147483648.0 $$;

-- A whole number in [0, n) drawn for row i and purpose salt.
CREATE OR REPLACE FUNCTION pg_temp.vt_pick(seed INT8, i INT8, salt INT8, n INT8) RETURNS INT8
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT (hashint8extended(i, seed * 1009 + salt) & 2147483647) % n $$;

-- A dotted IPv4 address as Snort stores it.
CREATE OR REPLACE FUNCTION pg_temp.vt_ip(address TEXT) RETURNS INT8
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT address::INET - '0.0.0.0'::INET $$;

-- Desktop n of 1,600: 10.20.1.10 to 10.20.8.209.
CREATE OR REPLACE FUNCTION pg_temp.vt_desktop(n INT8) RETURNS INT8
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT 169082880 + 256 * (1 + (n / 200) % 8) + 10 + n % 200 $$;

-- Internet host n: the seed decides where in the address space it lies.
CREATE OR REPLACE FUNCTION pg_temp.vt_internet(seed INT8, n INT8) RETURNS INT8
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT (ARRAY[45, 61, 77, 91, 103, 117, 141, 185, 193, 212, 218, 222])[1 + n % 12]::INT8
	* 16777216 + pg_temp.vt_pick(seed, n, 31, 16777216) $$;

-- The desktop that malware target t of the command-and-control rules infected.
CREATE OR REPLACE FUNCTION pg_temp.vt_infected(seed INT8, t INT8) RETURNS INT8
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT (ARRAY[169083688, 169084021, 169084695])  -- 10.20.3.40, 10.20.4.117, 10.20.7.23
	[1 + (t + pg_temp.vt_pick(seed, 0, 34, 3)) % 3]::INT8 $$;

-- How busy the sensors are in the hour that holds t, against a weekday
-- afternoon: the daily rhythm (quiet at 04:00, busiest at 16:00 in the
-- session's time zone), quieter weekends, some noise and a rare attack wave.
CREATE OR REPLACE FUNCTION pg_temp.vt_busy(seed INT8, t TIMESTAMPTZ) RETURNS FLOAT8
LANGUAGE sql STABLE PARALLEL SAFE AS
$$ SELECT (0.3 + 0.7 * (0.5 - 0.5 * cos(2 * pi() * (extract(hour FROM t) - 4) / 24)))
	* CASE WHEN extract(isodow FROM t) >= 6 THEN 0.6 ELSE 1.0 END
	* (0.75 + 0.5 * pg_temp.vt_unit(seed, floor(extract(epoch FROM t) / 3600)::INT8, 21))
	* CASE WHEN pg_temp.vt_unit(seed, floor(extract(epoch FROM t) / 3600)::INT8, 22) < 0.03
		THEN 4.0 ELSE 1.0 END $$;

-- The sensors' pace while they grow: alerts in a weekday afternoon hour
-- (vt_busy 1), about three a second.
CREATE OR REPLACE FUNCTION pg_temp.vt_busy_hour_alerts() RETURNS FLOAT8
LANGUAGE sql IMMUTABLE AS $$ SELECT 10000.0 $$;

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
END
$$;

-- Each block of 20 alerts in time order holds 11 of sensor 1, 6 of sensor 2
-- and 3 of sensor 3, in this fixed interleaving; a sensor's rank within the
-- block gives its cid without counting rows.
CREATE OR REPLACE FUNCTION pg_temp.vt_slots() RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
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
--
-- A family's roles say where its alerts come from and go to (see vt_source
-- and vt_destination); src_roles and hosts, where given, set them per
-- target, and an action "from external ..." always comes from outside.
CREATE OR REPLACE FUNCTION pg_temp.vt_rules() RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
	CREATE TEMP TABLE vt_family (fam INT, prefix TEXT, class_id INT8, prio INT8, kind INT2,
		flags INT2, gid INT8, src_role TEXT, dst_role TEXT, targets TEXT[], ports INT[],
		actions TEXT[], src_roles TEXT[], hosts TEXT[]);
	INSERT INTO vt_family VALUES
	(1, 'WEB-APP', 2, 1, 6, 24, 1, 'outside', 'web',
		ARRAY['login form', 'admin panel', 'file upload handler', 'search page', 'REST endpoint',
			'CMS plugin', 'wiki page', 'shopping cart', 'image resizer', 'report viewer',
			'webmail client', 'forum thread view'],
		ARRAY[80, 443, 80, 443, 443, 80, 80, 443, 80, 443, 443, 80],
		ARRAY['SQL injection attempt', 'path traversal attempt', 'command injection attempt',
			'cross-site scripting attempt', 'remote file include attempt',
			'serialized object upload'], NULL, NULL),
	(2, 'SERVER', 3, 1, 6, 24, 1, 'outside', 'host',
		ARRAY['SSH daemon', 'SMB service', 'RDP service', 'FTP daemon', 'mail transfer agent',
			'MySQL listener', 'telnet service', 'VNC server', 'MSSQL listener'],
		ARRAY[22, 445, 3389, 21, 25, 3306, 23, 5900, 1433],
		ARRAY['brute force login attempt', 'buffer overflow attempt', 'default credentials login',
			'authentication bypass attempt', 'malformed handshake'], NULL,
		ARRAY['10.1.1.22', '10.1.2.20', '10.1.2.30', '10.1.1.21', '10.1.1.25', '10.1.2.40',
			'10.1.3.6', '10.1.3.5', '10.1.2.41']),
	(3, 'SCAN', 1, 2, 6, 2, 1, 'scanner', 'inside',
		ARRAY['SSH daemon', 'SMB service', 'RDP service', 'FTP daemon', 'mail transfer agent',
			'MySQL listener', 'telnet service', 'VNC server', 'web server'],
		ARRAY[22, 445, 3389, 21, 25, 3306, 23, 5900, 80],
		ARRAY['version probe', 'banner grab', 'enumeration attempt', 'fingerprinting sweep'],
		NULL, NULL),
	(4, 'MALWARE-CNC', 4, 1, 6, 24, 1, 'infected', 'remote',
		ARRAY['Kervold', 'Astrine', 'Bluemoth', 'Quillrat', 'Tessari', 'Norvik', 'Drakspire',
			'Umbrafin'],
		ARRAY[443, 80, 8443, 443, 4444, 80, 443, 8080],
		ARRAY['beacon check-in', 'configuration download', 'exfiltration upload',
			'keep-alive heartbeat'], NULL, NULL),
	(5, 'POLICY', 5, 3, 6, 24, 1, 'desktop', 'remote',
		ARRAY['peer-to-peer tracker announce', 'remote desktop tool session',
			'cloud storage upload', 'mining pool login', 'anonymising proxy connection',
			'instant messenger login', 'game client update', 'IRC channel join'],
		ARRAY[6969, 5938, 443, 3333, 9050, 5222, 443, 6667],
		ARRAY['detected', 'outbound'], NULL, NULL),
	(6, 'DNS', 6, 2, 17, NULL, 1, 'desktop', 'dns',
		ARRAY['query for newly registered domain', 'response with oversized record',
			'zone transfer request', 'query for dynamic DNS host', 'tunnelling pattern',
			'amplification query', 'query with overlong label'],
		ARRAY[53, 53, 53, 53, 53, 53, 53],
		ARRAY['', 'from external host'], NULL, NULL),
	(7, 'SERVER-UDP', 7, 2, 17, NULL, 1, 'desktop', 'host',
		ARRAY['SNMP public community request', 'NTP monlist request', 'SSDP discovery flood',
			'SIP REGISTER scan', 'TFTP get of configuration file', 'NetBIOS name query',
			'Memcached stats request', 'Syslog message'],
		ARRAY[161, 123, 1900, 5060, 69, 137, 11211, 514],
		ARRAY['', 'from external host'], NULL,
		ARRAY['10.0.0.1', '10.0.0.2', '239.255.255.250', '10.1.2.80', '10.0.0.3', '10.1.2.20',
			'10.1.2.90', '10.1.2.95']),
	(8, 'ICMP', 8, 3, 1, NULL, 1, 'desktop', 'inside',
		ARRAY['echo request', 'echo reply', 'port unreachable', 'time exceeded in transit',
			'host redirect', 'timestamp request', 'address mask request', 'large packet',
			'ping sweep', 'traceroute'],
		ARRAY[800, 0, 303, 1100, 501, 1300, 1700, 800, 800, 1100],
		ARRAY['', 'from external net'], NULL, NULL),
	(9, 'LOCAL', NULL, 2, 6, 24, 1, 'desktop', 'host',
		ARRAY['intranet wiki access from guest VLAN', 'backup server login from workstation',
			'printer admin page access', 'legacy HR application request'],
		ARRAY[443, 22, 80, 8080],
		ARRAY['', 'after hours'], ARRAY['guest', 'desktop', 'desktop', 'desktop'],
		ARRAY['10.1.2.60', '10.1.2.50', '10.3.0.9', '10.1.2.70']),
	(10, 'LOCAL', NULL, 3, 17, NULL, 1, 'desktop', 'host',
		ARRAY['DHCP offer from unknown server', 'mDNS query crossing subnets'],
		ARRAY[67, 5353],
		ARRAY[''], NULL, ARRAY['255.255.255.255', '224.0.0.251']),
	(11, 'LOCAL', NULL, 3, 1, NULL, 1, 'desktop', 'host',
		ARRAY['ping of core switch from user subnet'],
		ARRAY[800],
		ARRAY[''], NULL, ARRAY['10.0.0.1']),
	(12, 'PORTSCAN', NULL, 3, 0, NULL, 122, NULL, NULL,
		ARRAY['TCP portscan', 'TCP decoy portscan', 'TCP portsweep', 'TCP distributed portscan',
			'UDP portscan', 'UDP portsweep', 'ICMP sweep', 'IP protocol scan', 'open port'],
		ARRAY[0, 0, 0, 0, 0, 0, 0, 0, 0],
		ARRAY['', 'filtered'], NULL, NULL),
	(13, 'STREAM', NULL, 3, 0, NULL, 129, NULL, NULL,
		ARRAY['reassembly overlap with different data', 'data on closed stream',
			'window size exceeded'],
		ARRAY[0, 0, 0],
		ARRAY[''], NULL, NULL);

	CREATE TEMP TABLE vt_rule AS
	SELECT row_number() OVER (ORDER BY f.fam, t.n, a.n)::INT4 AS sig_id,
		trim(f.prefix || ' ' || t.target || ' ' || a.action) AS name,
		f.class_id, f.prio, f.kind, f.flags, f.gid, f.ports[t.n] AS port,
		f.fam, t.n AS target_no, a.n AS action_no,
		CASE WHEN a.action LIKE 'from external%' THEN 'outside'
			ELSE coalesce(f.src_roles[t.n], f.src_role) END AS src_role,
		f.dst_role, pg_temp.vt_ip(f.hosts[t.n]) AS host
	FROM vt_family f,
		unnest(f.targets) WITH ORDINALITY AS t (target, n),
		unnest(f.actions) WITH ORDINALITY AS a (action, n);
END
$$;

-- Ranks the rules of each kind by how often they fire: the rank is drawn
-- from the seed, so a seed decides which rules are the noisy ones. Also
-- gives each rule with a remote end its one internet host.
CREATE OR REPLACE FUNCTION pg_temp.vt_ranks(seed INT8) RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
	CREATE TEMP TABLE vt_ranked AS
	SELECT r.*, (row_number() OVER (PARTITION BY kind
			ORDER BY pg_temp.vt_unit(seed, sig_id, 12), sig_id) - 1)::INT8 AS rank,
		count(*) OVER (PARTITION BY kind)::INT8 AS of_kind,
		CASE WHEN dst_role = 'remote'
			THEN pg_temp.vt_internet(seed, 100000 + fam * 100 + target_no) END AS remote
	FROM vt_rule r;
	CREATE INDEX ON vt_ranked (kind, rank);
	CREATE TEMP TABLE vt_kind AS
	SELECT kind, count(*)::INT8 AS of_kind FROM vt_rule GROUP BY kind;
	-- The rules a burst of scanning fires, numbered from 0.
	CREATE TEMP TABLE vt_scan AS
	SELECT (row_number() OVER (ORDER BY sig_id) - 1)::INT8 AS n, rank
	FROM vt_ranked WHERE fam = 3;
END
$$;

-- The session's catalogue for seed: made once, kept for later calls. Also
-- the tables one call fills and the end of its transaction empties.
CREATE OR REPLACE FUNCTION pg_temp.vt_catalogue(seed INT8) RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
	IF to_regclass('pg_temp.vt_seed') IS NOT NULL THEN
		IF (SELECT s FROM vt_seed) = seed THEN
			RETURN;
		END IF;
		DROP TABLE vt_seed, vt_slot, vt_family, vt_rule, vt_ranked, vt_kind, vt_scan;
	END IF;
	CREATE TEMP TABLE vt_seed AS SELECT seed AS s;
	PERFORM pg_temp.vt_slots();
	PERFORM pg_temp.vt_rules();
	PERFORM pg_temp.vt_ranks(seed);
	-- Temporary tables get no statistics on their own; without them the
	-- planner picks nested loops that make the generation a hundred times
	-- slower.
	ANALYZE vt_slot, vt_ranked, vt_kind, vt_scan;
	IF to_regclass('pg_temp.vt_event') IS NULL THEN
		CREATE TEMP TABLE vt_when (i INT8, ts TIMESTAMPTZ, burst INT8) ON COMMIT DELETE ROWS;
		CREATE TEMP TABLE vt_event (i INT8, sid INT4, cid INT8, sig_id INT4, kind INT2,
			flags INT2, port INT4, ts TIMESTAMPTZ, src INT8, dst INT8) ON COMMIT DELETE ROWS;
	END IF;
END
$$;

-- Fills signature from the catalogue, with references for some rules.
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

-- Spreads the alerts over the hours of the span by vt_busy. The five latest
-- hours always get at least one alert each, so a dashboard's recent hours
-- are never empty.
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
			extract(epoch FROM t1 - t0) / 3600.0 * pg_temp.vt_busy(seed, t0) AS w,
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
	ANALYZE vt_hour;
END
$$;

-- The alerts of the hours of vt_hour, as rows (i, ts, burst).
CREATE OR REPLACE FUNCTION pg_temp.vt_hour_alerts() RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
SELECT 'SELECT i, h.t0 + (h.t1 - h.t0) * (((i - h.first) + pg_temp.vt_unit($1, i, 2)) / h.cnt)'
	' AS ts, NULL::INT8 AS burst '
	'FROM vt_hour h, generate_series(h.first, h.first + h.cnt - 1) AS i'
$$;

-- Where an alert of a rule with role comes from. key picks among many
-- hosts; burst, when the alert is part of one, keeps a burst's source.
CREATE OR REPLACE FUNCTION pg_temp.vt_source(seed INT8, role TEXT, target INT8, i INT8,
	burst INT8) RETURNS INT8 LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE role
	WHEN 'scanner' THEN CASE
		WHEN pg_temp.vt_unit(seed, coalesce(burst, i), 4) < 0.6 THEN 3405803853  -- 203.0.113.77
		WHEN pg_temp.vt_unit(seed, coalesce(burst, i), 4) < 0.85 THEN 3221226134  -- 192.0.2.150
		ELSE 3325256905  -- 198.51.100.201
		END
	WHEN 'outside' THEN CASE
		WHEN pg_temp.vt_unit(seed, i, 4) < 0.30 THEN 3405803853  -- 203.0.113.77
		WHEN pg_temp.vt_unit(seed, i, 4) < 0.45 THEN 3325256727  -- 198.51.100.23
		WHEN pg_temp.vt_unit(seed, i, 4) < 0.53 THEN 3221226134  -- 192.0.2.150
		ELSE pg_temp.vt_internet(seed, floor(2000 * power(pg_temp.vt_unit(seed, i, 5), 2))::INT8)
		END
	WHEN 'desktop' THEN CASE
		WHEN pg_temp.vt_unit(seed, i, 4) < 0.12 THEN pg_temp.vt_infected(seed, 0)
		WHEN pg_temp.vt_unit(seed, i, 4) < 0.18 THEN pg_temp.vt_infected(seed, 1)
		WHEN pg_temp.vt_unit(seed, i, 4) < 0.22 THEN pg_temp.vt_infected(seed, 2)
		ELSE pg_temp.vt_desktop(floor(1600 * power(pg_temp.vt_unit(seed, i, 5), 2))::INT8)
		END
	WHEN 'infected' THEN pg_temp.vt_infected(seed, target)
	WHEN 'guest' THEN 174260224 + 256 * pg_temp.vt_pick(seed, i, 5, 16)  -- 10.99.0.0
		+ 10 + pg_temp.vt_pick(seed, i, 6, 200)
	END
$$;

-- Where an alert of a rule with role goes: host and remote are the rule's
-- own; a burst sweeps the desktops one address after another.
CREATE OR REPLACE FUNCTION pg_temp.vt_destination(seed INT8, role TEXT, host INT8, remote INT8,
	i INT8, burst INT8) RETURNS INT8 LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE role
	WHEN 'web' THEN 167837962 + floor(4 * power(pg_temp.vt_unit(seed, i, 8), 2))::INT8  -- 10.1.1.10
	WHEN 'dns' THEN CASE WHEN pg_temp.vt_unit(seed, i, 8) < 0.7
		THEN 167838005 ELSE 167838006 END  -- 10.1.1.53, 10.1.1.54
	WHEN 'host' THEN host
	WHEN 'remote' THEN remote
	WHEN 'inside' THEN CASE WHEN burst IS NULL
		THEN pg_temp.vt_desktop(pg_temp.vt_pick(seed, i, 7, 1600))
		ELSE pg_temp.vt_desktop((pg_temp.vt_pick(seed, burst, 35, 1600) + i) % 1600) END
	END
$$;

-- One row per alert with everything its table rows need, in time order;
-- whens is a query of rows (i, ts, burst) with $1 the seed.
CREATE OR REPLACE FUNCTION pg_temp.vt_events(seed INT8, whens TEXT) RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
	EXECUTE format($q$
	INSERT INTO vt_event
	SELECT a.i, s.sensor, (a.i / 20) * s.per_block + s.rank + 1, r.sig_id, r.kind, r.flags,
		r.port, a.ts,
		pg_temp.vt_source($1, r.src_role, r.target_no, a.i, a.burst),
		pg_temp.vt_destination($1, r.dst_role, r.host, r.remote, a.i, a.burst)
	FROM (
		SELECT w.i, w.ts, w.burst, kind,
			CASE WHEN w.burst IS NULL THEN floor(k.of_kind * power(pg_temp.vt_unit($1, w.i, 3), 3))
				ELSE (SELECT rank FROM vt_scan
					WHERE n = pg_temp.vt_pick($1, w.burst, 37, (SELECT count(*) FROM vt_scan)))
			END::INT8 AS rank
		FROM (
			SELECT w.*, CASE
				WHEN w.burst IS NOT NULL THEN 6
				WHEN pg_temp.vt_unit($1, w.i, 1) < 0.05 THEN 0
				WHEN pg_temp.vt_unit($1, w.i, 1) < 0.74 THEN 6
				WHEN pg_temp.vt_unit($1, w.i, 1) < 0.93 THEN 17
				ELSE 1
				END::INT2 AS kind
			FROM (%s) AS w
		) AS w
		JOIN vt_kind k USING (kind)
	) a
	JOIN vt_slot s ON s.slot = a.i %% 20
	JOIN vt_ranked r ON r.kind = a.kind AND r.rank = a.rank
	$q$, whens) USING seed;
END
$$;

-- Writes event and its header rows. Sensor 3 logs in fast mode: its header
-- rows carry only the columns that may not be NULL. rebuild: drop the
-- secondary indexes first and make them again afterwards, which is several
-- times faster than keeping them up to date row by row for a big load.
CREATE OR REPLACE FUNCTION pg_temp.vt_store(seed INT8, rebuild BOOLEAN) RETURNS VOID
LANGUAGE plpgsql AS $$
DECLARE
	ix RECORD;
BEGIN
	CREATE TEMP TABLE vt_index AS
	SELECT indexname, indexdef FROM pg_indexes
	WHERE rebuild AND schemaname = current_schema()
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

	UPDATE sensor SET last_cid = m.cid
	FROM (SELECT sid, max(cid) AS cid FROM vt_event GROUP BY sid) AS m
	WHERE m.sid = sensor.sid;
END
$$;

-- The entry point: fills empty Snort tables with alerts newest at anchor and
-- oldest at anchor - span. Refuses a database that already holds events, so
-- it never mixes into or overwrites real data.
--
-- Just-in-time compilation is off for the generator: the planner sees huge
-- costs in its statements, and compiling them took longer than running them.
CREATE OR REPLACE FUNCTION pg_temp.vantarel_generate(seed INT8, alerts INT8, span INTERVAL,
	anchor TIMESTAMPTZ DEFAULT now()) RETURNS INT8 LANGUAGE plpgsql SET jit = off AS $$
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
	PERFORM pg_temp.vt_catalogue(seed);
	PERFORM pg_temp.vt_classes();
	PERFORM pg_temp.vt_sensors();
	PERFORM pg_temp.vt_signatures(seed);
	PERFORM pg_temp.vt_hours(seed, alerts, span, anchor);
	PERFORM pg_temp.vt_events(seed, pg_temp.vt_hour_alerts());
	PERFORM pg_temp.vt_store(seed, true);
	DROP TABLE vt_hour;
	RETURN alerts;
END
$$;

-- The alerts of the whole seconds from first_second to end_second (epoch
-- seconds, end excluded), numbered from first_i, into vt_when. Each second
-- gets the sensors' pace by vt_busy, drawn from its own hash so that any
-- stretch of time holds the same alerts however it is cut up; now and then
-- a second holds a burst, a scanner sweeping the desktops. Returns how many.
CREATE OR REPLACE FUNCTION pg_temp.vt_seconds(seed INT8, first_second INT8, end_second INT8,
	first_i INT8) RETURNS INT8 LANGUAGE plpgsql AS $$
DECLARE
	made INT8;
BEGIN
	-- Materialised, so that each second's sums are worked out once and not
	-- again for every place they are used.
	INSERT INTO vt_when
	WITH hours AS MATERIALIZED (
		SELECT extract(epoch FROM h)::INT8 AS start,
			pg_temp.vt_busy(seed, h) * pg_temp.vt_busy_hour_alerts() / 3600 AS rate
		FROM generate_series(date_trunc('hour', to_timestamp(first_second)),
			to_timestamp(end_second - 1), INTERVAL '1 hour') AS h
	), counted AS MATERIALIZED (
		SELECT sec, floor(rate + pg_temp.vt_unit(seed, sec, 23))::INT8 AS normal,
			CASE WHEN pg_temp.vt_unit(seed, sec, 24) < 1.0 / 200
				THEN 15 + pg_temp.vt_pick(seed, sec, 25, 30) ELSE 0 END AS extra
		FROM hours, generate_series(greatest(start, first_second),
			least(start + 3599, end_second - 1)) AS sec
	), placed AS (
		SELECT sec, normal, normal + extra AS total,
			first_i + sum(normal + extra) OVER (ORDER BY sec) - (normal + extra) AS first
		FROM counted WHERE normal + extra > 0
	)
	SELECT p.first + j,
		to_timestamp(p.sec + (j + pg_temp.vt_unit(seed, p.sec * 1000 + j, 26)) / p.total),
		CASE WHEN j >= p.normal THEN p.sec END
	FROM placed p, generate_series(0, p.total - 1) AS j;
	GET DIAGNOSTICS made = ROW_COUNT;
	IF made > 1000 THEN
		ANALYZE vt_when;
	END IF;
	RETURN made;
END
$$;

-- Appends to a database that vantarel_generate filled the alerts its
-- sensors raised after its newest alert and before until, at the pace of
-- vt_busy_hour_alerts and the rhythm of vt_busy; after a long gap only the
-- last cap of it. Each sensor's cid goes on from its last_cid. Growing to
-- the same until twice adds nothing the second time, and growing in many
-- small steps gives the same rows as one big one. Returns how many it added.
CREATE OR REPLACE FUNCTION pg_temp.vantarel_grow(seed INT8, until TIMESTAMPTZ DEFAULT now(),
	cap INTERVAL DEFAULT INTERVAL '24 hours') RETURNS INT8 LANGUAGE plpgsql SET jit = off AS $$
DECLARE
	first_i INT8;
	first_second INT8;
	end_second INT8;
	made INT8;
BEGIN
	PERFORM pg_temp.vt_catalogue(seed);
	-- Two growers at once would hand out the same cids; readers go on.
	LOCK TABLE sensor IN SHARE ROW EXCLUSIVE MODE;
	IF (SELECT count(*) FROM signature) <> (SELECT count(*) FROM vt_rule)
		OR (SELECT count(*) FROM sensor WHERE sid IN (1, 2, 3)) <> 3 THEN
		RAISE EXCEPTION 'only a database that vantarel_generate filled can grow';
	END IF;
	SELECT sum(last_cid)::INT8 INTO first_i FROM sensor;
	-- Every alert took the next cid of its slot's sensor, so the sensors'
	-- counters must be where the slots put them after first_i alerts.
	IF EXISTS (SELECT 1 FROM sensor n JOIN (
			SELECT sensor, (first_i / 20) * max(per_block)
				+ count(*) FILTER (WHERE slot < first_i % 20) AS cids
			FROM vt_slot GROUP BY sensor) AS s ON s.sensor = n.sid
		WHERE n.last_cid <> s.cids) THEN
		RAISE EXCEPTION 'the sensors'' last_cid do not match the generated alerts';
	END IF;
	end_second := floor(extract(epoch FROM until))::INT8;
	SELECT greatest(floor(extract(epoch FROM max(timestamp)))::INT8 + 1,
			end_second - ceil(extract(epoch FROM cap))::INT8)
		INTO first_second FROM event;
	IF first_second IS NULL OR first_second >= end_second THEN
		RETURN 0;
	END IF;
	made := pg_temp.vt_seconds(seed, first_second, end_second, first_i);
	IF made = 0 THEN
		RETURN 0;
	END IF;
	PERFORM pg_temp.vt_events(seed, 'SELECT i, ts, burst FROM vt_when');
	-- Building the indexes anew pays when the new rows outnumber the old.
	PERFORM pg_temp.vt_store(seed, made > first_i);
	RETURN made;
END
$$;
