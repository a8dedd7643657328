-- The tables that Snort's database output writes into PostgreSQL, schema
-- version 107. Everything here is created in the current database; it holds
-- no rows except the version and the two small lookup tables, as a freshly
-- prepared sensor database does.

CREATE TABLE schema (
	vseq INT4 NOT NULL,
	ctime TIMESTAMP WITH TIME ZONE NOT NULL,
	PRIMARY KEY (vseq)
);
INSERT INTO schema (vseq, ctime) VALUES (107, now());

CREATE TABLE event (
	sid INT4 NOT NULL,
	cid INT8 NOT NULL,
	signature INT4 NOT NULL,
	timestamp TIMESTAMP WITH TIME ZONE NOT NULL,
	PRIMARY KEY (sid, cid)
);
CREATE INDEX signature_idx ON event (signature);
CREATE INDEX timestamp_idx ON event (timestamp);

CREATE TABLE signature (
	sig_id SERIAL NOT NULL,
	sig_name TEXT NOT NULL,
	sig_class_id INT8,
	sig_priority INT8,
	sig_rev INT8,
	sig_sid INT8,
	sig_gid INT8,
	PRIMARY KEY (sig_id)
);
CREATE INDEX sig_name_idx ON signature (sig_name);
CREATE INDEX sig_class_id_idx ON signature (sig_class_id);

CREATE TABLE sig_reference (
	sig_id INT4 NOT NULL,
	ref_seq INT4 NOT NULL,
	ref_id INT4 NOT NULL,
	PRIMARY KEY (sig_id, ref_seq)
);

CREATE TABLE reference (
	ref_id SERIAL,
	ref_system_id INT4 NOT NULL,
	ref_tag TEXT NOT NULL,
	PRIMARY KEY (ref_id)
);

CREATE TABLE reference_system (
	ref_system_id SERIAL,
	ref_system_name TEXT,
	PRIMARY KEY (ref_system_id)
);

CREATE TABLE sig_class (
	sig_class_id SERIAL,
	sig_class_name TEXT NOT NULL,
	PRIMARY KEY (sig_class_id)
);
CREATE INDEX sig_class_id_idx_sc ON sig_class (sig_class_id);
CREATE INDEX sig_class_name_idx ON sig_class (sig_class_name);

CREATE TABLE sensor (
	sid SERIAL,
	hostname TEXT,
	interface TEXT,
	filter TEXT,
	detail INT2,
	encoding INT2,
	last_cid INT8 NOT NULL,
	PRIMARY KEY (sid)
);

-- Addresses are IPv4 as unsigned 32-bit numbers, most significant byte first.
CREATE TABLE iphdr (
	sid INT4 NOT NULL,
	cid INT8 NOT NULL,
	ip_src INT8 NOT NULL,
	ip_dst INT8 NOT NULL,
	ip_ver INT2,
	ip_hlen INT2,
	ip_tos INT2,
	ip_len INT4,
	ip_id INT4,
	ip_flags INT2,
	ip_off INT4,
	ip_ttl INT2,
	ip_proto INT2 NOT NULL,
	ip_csum INT4,
	PRIMARY KEY (sid, cid)
);
CREATE INDEX ip_src_idx ON iphdr (ip_src);
CREATE INDEX ip_dst_idx ON iphdr (ip_dst);

CREATE TABLE tcphdr (
	sid INT4 NOT NULL,
	cid INT8 NOT NULL,
	tcp_sport INT4 NOT NULL,
	tcp_dport INT4 NOT NULL,
	tcp_seq INT8,
	tcp_ack INT8,
	tcp_off INT2,
	tcp_res INT2,
	tcp_flags INT2 NOT NULL,
	tcp_win INT4,
	tcp_csum INT4,
	tcp_urp INT4,
	PRIMARY KEY (sid, cid)
);
CREATE INDEX tcp_sport_idx ON tcphdr (tcp_sport);
CREATE INDEX tcp_dport_idx ON tcphdr (tcp_dport);
CREATE INDEX tcp_flags_idx ON tcphdr (tcp_flags);

CREATE TABLE udphdr (
	sid INT4 NOT NULL,
	cid INT8 NOT NULL,
	udp_sport INT4 NOT NULL,
	udp_dport INT4 NOT NULL,
	udp_len INT4,
	udp_csum INT4,
	PRIMARY KEY (sid, cid)
);
CREATE INDEX udp_sport_idx ON udphdr (udp_sport);
CREATE INDEX udp_dport_idx ON udphdr (udp_dport);

CREATE TABLE icmphdr (
	sid INT4 NOT NULL,
	cid INT8 NOT NULL,
	icmp_type INT2 NOT NULL,
	icmp_code INT2 NOT NULL,
	icmp_csum INT4,
	icmp_id INT4,
	icmp_seq INT4,
	PRIMARY KEY (sid, cid)
);
CREATE INDEX icmp_type_idx ON icmphdr (icmp_type);

CREATE TABLE opt (
	sid INT4 NOT NULL,
	cid INT8 NOT NULL,
	optid INT2 NOT NULL,
	opt_proto INT2 NOT NULL,
	opt_code INT2 NOT NULL,
	opt_len INT2,
	opt_data TEXT,
	PRIMARY KEY (sid, cid, optid)
);

CREATE TABLE data (
	sid INT4 NOT NULL,
	cid INT8 NOT NULL,
	data_payload TEXT,
	PRIMARY KEY (sid, cid)
);

CREATE TABLE encoding (
	encoding_type INT2 NOT NULL,
	encoding_text TEXT NOT NULL,
	PRIMARY KEY (encoding_type)
);
INSERT INTO encoding (encoding_type, encoding_text) VALUES (0, 'hex');
INSERT INTO encoding (encoding_type, encoding_text) VALUES (1, 'base64');
INSERT INTO encoding (encoding_type, encoding_text) VALUES (2, 'ascii');

CREATE TABLE detail (
	detail_type INT2 NOT NULL,
	detail_text TEXT NOT NULL,
	PRIMARY KEY (detail_type)
);
INSERT INTO detail (detail_type, detail_text) VALUES (0, 'fast');
INSERT INTO detail (detail_type, detail_text) VALUES (1, 'full');
