#ifndef _ALERT_TEXTS_H
#define _ALERT_TEXTS_H

// Cell texts like those of the alert list, made up from a seed so every run
// gets the same ones: a few sensor ids, a few thousand signature names that
// share their leading words, protocols, dotted addresses from a few
// networks, ports and time stamps to the microsecond. For the sorting tests
// and the list benchmarks.

#include <cstdio>
#include <string>
#include <vector>

#include <SupportDefs.h>

namespace alerts {

enum { kSid, kSignature, kProtocol, kSource, kSourcePort, kDestination, kDestinationPort, kTime };
constexpr int32 kColumns = 8;

class AlertTexts
{
public:
	explicit AlertTexts(uint64 seed = 1) : fState(seed * 0x9E3779B97F4A7C15ull + 1)
	{
		const char* families[] = {"ET SCAN",    "ET POLICY", "GPL ATTACK_RESPONSE",
		                          "ET MALWARE", "ET TROJAN", "ET WEB_SERVER",
		                          "ET EXPLOIT", "ET INFO",   "GPL ICMP_INFO",
		                          "ET DNS",     "SURICATA",  "ET CURRENT_EVENTS"};
		const char* subjects[] = {"Suspicious inbound to",
		                          "Possible",
		                          "Outbound connection to",
		                          "Observed",
		                          "Known bad",
		                          "Potential",
		                          "Inbound",
		                          "Attempted",
		                          "Successful"};
		const char* objects[] = {"MSSQL port 1433", "SSH brute force", "Nmap scan",  "PING",
		                         "DNS query",       "HTTP request",    "SMB access", "RDP session",
		                         "TLS handshake"};
		for (int32 i = 0; i < 4096; i++) {
			std::string name = families[i % 12];
			name += ' ';
			name += subjects[(i / 12) % 9];
			name += ' ';
			name += objects[(i / 108) % 9];
			name += " (" + std::to_string(2000000 + i * 7) + ")";
			fSignatures.push_back(name);
		}
	}

	// The eight texts of alert number index, newest first.
	std::vector<std::string> Row(uint32 index)
	{
		std::vector<std::string> row(kColumns);
		row[kSid] = std::to_string(1 + _Next() % 3);
		// A few signatures fire most often.
		uint64 pick = _Next() % 4096;
		row[kSignature] = fSignatures[(pick * pick) / 4096];
		const char* protocols[] = {"TCP", "TCP", "TCP", "UDP", "UDP", "ICMP", "RAW"};
		row[kProtocol] = protocols[_Next() % 7];
		row[kSource] = _Address();
		row[kSourcePort] = std::to_string(1024 + _Next() % 64512);
		row[kDestination] = _Address();
		const int ports[] = {80, 443, 22, 53, 1433, 3389, 445, 25, 8080};
		row[kDestinationPort] = std::to_string(ports[_Next() % 9]);
		row[kTime] = _Time(index);
		return row;
	}

	// A text for the sorting tests: n random characters from alphabet.
	std::string Random(size_t length, const std::string& alphabet)
	{
		std::string text;
		for (size_t i = 0; i < length; i++)
			text += alphabet[_Next() % alphabet.size()];
		return text;
	}

	uint64 Next() { return _Next(); }

private:
	uint64 _Next()
	{
		fState ^= fState << 13;
		fState ^= fState >> 7;
		fState ^= fState << 17;
		return fState;
	}

	std::string _Address()
	{
		uint64 value = _Next();
		auto part = [value](int shift, int count) { return (int)((value >> shift) % count); };
		char text[24];
		if (part(0, 4) == 0)
			snprintf(text, sizeof(text), "10.%d.%d.%d", part(8, 8), part(16, 256), part(24, 256));
		else if (part(0, 4) == 1)
			snprintf(text, sizeof(text), "192.168.%d.%d", part(8, 16), part(16, 256));
		else
			snprintf(text, sizeof(text), "%d.%d.%d.%d", 23 + part(8, 180), part(16, 256),
			         part(24, 256), part(32, 256));
		return text;
	}

	// About 60 alerts a second, going back from 14:00.
	static std::string _Time(uint32 index)
	{
		uint64 micros = (uint64)index * 16667;
		int64 seconds = 14 * 3600 - (int64)(micros / 1000000);
		int days = 0;
		while (seconds < 0) {
			seconds += 86400;
			days++;
		}
		char text[64];
		snprintf(text, sizeof(text), "2024-05-%02d %02d:%02d:%02d.%06d", 20 - days % 19,
		         (int)(seconds / 3600), (int)(seconds / 60 % 60), (int)(seconds % 60),
		         (int)(999999 - micros % 1000000));
		return text;
	}

	uint64 fState;
	std::vector<std::string> fSignatures;
};

}  // namespace alerts

#endif  // _ALERT_TEXTS_H
