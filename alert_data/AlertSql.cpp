#include "AlertSql.h"

#include "QueryKind.h"
#include "StatusSink.h"
#include "TraceWriter.h"

namespace {

struct Summary
{
	const char* status;
	const char* fragment;
};

// Kinds 0 to 3, each ending in a blank before its limit. The top sources
// join iphdr to event on the sensor as well as on the event number: cids
// repeat from sensor to sensor, so on cid alone every header would count
// once for each sensor that has an event of that number.
const Summary kSummaries[] = {
    {"Compiling SQL for Hourly Detections",
     "(select date_part('hour', timestamp) as theHour,  count(*) as alerts, date(timestamp) as "
     "theDate\nfrom event group by  1,3 order by 3 desc,1 desc) limit "},
    {"Compiling SQL for Top Sources",
     "(select ip_src as src_address, count(*) as icounter from iphdr, event where  iphdr.cid = "
     "event.cid and iphdr.sid = event.sid \n      \t group by  src_address order by 2 desc) "
     "limit "},
    {"Compiling SQL for Top Detections",
     "(select signature.sig_name, count(*) from event,signature \n\t\t\twhere event.signature = "
     "signature.sig_id group by 1 order by 2 desc) limit "},
    {"Compiling SQL for Top Dates",
     "(select date(timestamp), count(*) from event\tgroup by 1 order by 2 desc) limit "},
};

struct Protocol
{
	bool AlertProtocols::*ticked;
	const char* status;
	const char* fragment;
};

// In the order they are united.
const Protocol kProtocols[] = {
    {&AlertProtocols::tcp, "Compiling SQL for TCP/IP",
     "select event.sid, event.cid, signature.sig_name, 'TCP', ip_src, tcp_sport, ip_dst, "
     "tcp_dport,timestamp \nfrom event, iphdr, tcphdr, signature where event.cid = iphdr.cid and "
     "event.sid = iphdr.sid and event.cid = tcphdr.cid \nand event.sid = tcphdr.sid \nand "
     "signature.sig_id = event.signature "},
    {&AlertProtocols::udp, "Compiling SQL for UDP",
     "select event.sid, event.cid, signature.sig_name, 'UDP', ip_src, udp_sport, ip_dst, "
     "udp_dport,timestamp \nfrom event, iphdr, udphdr, signature where event.cid = iphdr.cid and "
     "event.sid = iphdr.sid and event.cid = udphdr.cid and event.sid = udphdr.sid and "
     "signature.sig_id = event.signature "},
    {&AlertProtocols::icmp, "Compiling SQL for ICMP",
     "select event.sid, event.cid, signature.sig_name, 'ICMP', ip_src, 0, ip_dst, 0,timestamp "
     "\nfrom event, iphdr, icmphdr, signature where event.cid = iphdr.cid and event.sid = "
     "iphdr.sid and event.cid = icmphdr.cid and event.sid = icmphdr.sid and signature.sig_id = "
     "event.signature "},
    // Alerts of rules without a class, of any protocol, without headers.
    {&AlertProtocols::portScans, "Compiling SQL for Portscans (raw)",
     "select event.sid, event.cid, signature.sig_name, 'RAW', null, 0, null, 0,timestamp \nfrom "
     "event, signature where signature.sig_id = event.signature and sig_class_id is null"},
};

// Every row carries its event's sensor and number and its protocol's name,
// and each header and signature it joins is keyed by them: no two rows can
// be equal, so "union" would only make the server sort every row to find
// duplicates there are none of.
const char* const kUnion = " union all ";
const char* const kAlertsTail = " order by timestamp desc) limit ";

}  // namespace

std::optional<std::string> AlertSql::Compose(int32 kind, uint64 rowCount,
                                             const AlertProtocols& protocols, StatusSink& status,
                                             TraceWriter& trace)
{
	if (kind >= sqlHourly && kind <= sqlTopDates) {
		const Summary& summary = kSummaries[kind];
		status.SetStatus(summary.status);
		return summary.fragment + std::to_string(rowCount);
	}
	if (kind != sqlAlerts)
		return std::nullopt;
	std::string text = _ComposeAlerts(rowCount, protocols, status);
	if (text.empty()) {
		trace.Out("The SQL was %s ok\n", kNothing);
		status.SetStatus(kNothingSelected);
		return std::nullopt;
	}
	trace.Out("The SQL was %s ok\n", text.c_str());
	return text;
}

std::string AlertSql::_ComposeAlerts(uint64 rowCount, const AlertProtocols& protocols,
                                     StatusSink& status)
{
	std::string text;
	for (const Protocol& protocol : kProtocols) {
		if (!(protocols.*protocol.ticked))
			continue;
		status.SetStatus(protocol.status);
		text += text.empty() ? "(" : kUnion;
		text += protocol.fragment;
	}
	if (!text.empty())
		text += kAlertsTail + std::to_string(rowCount);
	return text;
}
