#ifndef ALERT_PROTOCOLS_H
#define ALERT_PROTOCOLS_H

// Which protocols the alert list shows: the states of the TCP, UDP, ICMP
// and "Portscans (raw)" check boxes when the alert query is composed.

struct AlertProtocols
{
	bool tcp = false;
	bool udp = false;
	bool icmp = false;
	bool portScans = false;
};

#endif  // ALERT_PROTOCOLS_H
