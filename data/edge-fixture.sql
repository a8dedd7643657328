-- A small hand-written set of rows that real sensor databases can hold and
-- that a reader of them must survive. Load it into an empty database made
-- with snort-schema.sql. Every event here is dated 2026-12-01 unless its row
-- is about time itself; the comments say what each row is for.

INSERT INTO sig_class (sig_class_id, sig_class_name) VALUES
	(1, 'attempted-recon'),
	(2, 'web-application-attack');
SELECT setval('sig_class_sig_class_id_seq', 2);

INSERT INTO sensor (sid, hostname, interface, filter, detail, encoding, last_cid) VALUES
	(1, 'edge-sensor-a', 'eth0', NULL, 1, 0, 12),
	(2, NULL, NULL, NULL, 0, NULL, 3);
SELECT setval('sensor_sid_seq', 2);

INSERT INTO signature (sig_id, sig_name, sig_class_id, sig_priority, sig_rev, sig_sid, sig_gid)
VALUES
	-- An ordinary rule.
	(1, 'SCAN plain probe', 1, 2, 3, 2101001, 1),
	-- No class, as preprocessor alerts and unclassified rules have.
	(2, 'PORTSCAN sweep without class', NULL, 3, 1, 1, 122),
	-- Text that is a format string.
	(3, 'FORMAT %s%s%n %d %x probe', 2, 1, 1, 2101003, 1),
	-- Quotes, a backslash and SQL-looking text.
	(4, 'QUOTE it''s a "quoted" \ name''); DROP TABLE event; --', 2, 1, 1, 2101004, 1),
	-- Non-ASCII in several scripts.
	(5, 'ÜBERPRÜFUNG naïve détecté — 攻撃の試み ☃', 1, 2, 1, 2101005, 1),
	-- A 100 kB name.
	(6, 'LONG ' || repeat('x', 102400 - 5), 1, 3, 1, 2101006, 1),
	-- Markup that must stay text, control characters and an empty name.
	(7, '<b>bold</b> &amp; <i>markup</i>', NULL, NULL, NULL, NULL, NULL),
	(8, E'TAB\there NEWLINE\nthere', 1, 2, 1, 2101008, 1),
	(9, '', 1, 2, 1, 2101009, 1);
SELECT setval('signature_sig_id_seq', 9);

INSERT INTO event (sid, cid, signature, timestamp) VALUES
	(1, 1, 1, '2026-12-01 10:00:00+00'),
	(1, 2, 2, '2026-12-01 10:05:00+00'),
	(1, 3, 3, '2026-12-01 10:10:00+00'),
	(1, 4, 4, '2026-12-01 10:15:00+00'),
	(1, 5, 5, '2026-12-01 10:20:00+00'),
	(1, 6, 6, '2026-12-01 10:25:00+00'),
	(1, 7, 7, '2026-12-01 10:30:00+00'),
	(1, 8, 8, '2026-12-01 10:35:00+00'),
	(1, 9, 9, '2026-12-01 10:40:00+00'),
	-- Its signature row is missing.
	(1, 10, 999, '2026-12-01 10:45:00+00'),
	-- The oldest and the newest time stamps a reader may see.
	(1, 11, 1, '1970-01-01 00:00:00+00'),
	(1, 12, 1, '2099-12-31 23:59:59+00'),
	-- The second sensor repeats cids 1 to 3: the same cid on two sensors is
	-- two different alerts. Its cid 3 has no header rows.
	(2, 1, 1, '2026-12-01 10:00:00+00'),
	(2, 2, 2, '2026-12-01 10:00:00+00'),
	(2, 3, 2, '2026-12-01 11:00:00+00');

-- Addresses at and beyond the ends of the unsigned 32-bit range.
INSERT INTO iphdr (sid, cid, ip_src, ip_dst, ip_ver, ip_hlen, ip_tos, ip_len, ip_id, ip_flags,
	ip_off, ip_ttl, ip_proto, ip_csum) VALUES
	(1, 1, 0, 4294967295, 4, 5, 0, 60, 1, 2, 0, 64, 6, 1234),
	(1, 3, 4294967295, 0, 4, 5, 0, 60, 2, 2, 0, 64, 6, 1234),
	(1, 4, -1, 4294967296, 4, 5, 0, 60, 3, 2, 0, 64, 6, 1234),
	(1, 5, 9223372036854775807, -9223372036854775808, 4, 5, 0, 60, 4, 0, 0, 64, 17, 1),
	(1, 6, 3232235777, 167772161, 4, 5, 0, 60, 5, 0, 0, 64, 1, 1),
	(1, 7, 3232235777, 167772161, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 6, NULL),
	-- TCP by its protocol number, but its TCP row is missing.
	(1, 8, 3232235778, 167772161, 4, 5, 0, 60, 6, 0, 0, 64, 6, 1),
	-- A protocol the dashboard does not show (GRE).
	(1, 9, 3232235779, 167772161, 4, 5, 0, 60, 7, 0, 0, 64, 47, 1),
	(1, 10, 3232235780, 167772161, 4, 5, 0, 60, 8, 0, 0, 64, 6, 1),
	(1, 11, 1, 2, 4, 5, 0, 60, 9, 0, 0, 64, 6, 1),
	(1, 12, 1, 2, 4, 5, 0, 60, 10, 0, 0, 64, 6, 1),
	(2, 1, 16843009, 33686018, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 6, NULL),
	(2, 2, 16843009, 33686018, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL);

-- Ports at and beyond the ends of their range; one row in fast-mode form.
INSERT INTO tcphdr (sid, cid, tcp_sport, tcp_dport, tcp_seq, tcp_ack, tcp_off, tcp_res,
	tcp_flags, tcp_win, tcp_csum, tcp_urp) VALUES
	(1, 1, 0, 65535, 0, 0, 5, 0, 2, 1024, 1, 0),
	(1, 3, 65535, 0, 4294967295, 4294967295, 5, 0, 24, 65535, 1, 0),
	(1, 4, -1, 70000, -1, 4294967296, 15, 0, 255, 0, 1, 0),
	(1, 7, 1234, 80, NULL, NULL, NULL, NULL, 16, NULL, NULL, NULL),
	(1, 10, 4444, 443, 1, 1, 5, 0, 24, 1024, 1, 0),
	(1, 11, 1, 1, 1, 1, 5, 0, 24, 1024, 1, 0),
	(1, 12, 2, 2, 1, 1, 5, 0, 24, 1024, 1, 0),
	(2, 1, 40000, 22, NULL, NULL, NULL, NULL, 2, NULL, NULL, NULL);

INSERT INTO udphdr (sid, cid, udp_sport, udp_dport, udp_len, udp_csum) VALUES
	(1, 5, 65536, -1, 8, 0);

INSERT INTO icmphdr (sid, cid, icmp_type, icmp_code, icmp_csum, icmp_id, icmp_seq) VALUES
	(1, 6, 8, 0, 1, 1, 1),
	(2, 2, 255, 255, NULL, NULL, NULL);
