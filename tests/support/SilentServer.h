#ifndef SILENT_SERVER_H
#define SILENT_SERVER_H

// A port on 127.0.0.1 where connections are taken (by the kernel) but
// never answered, like a server that has hung. Once the object is gone the
// port refuses connections, like a server that is not running.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

class SilentServer
{
public:
	SilentServer()
	{
		fSocket = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in address = {};
		address.sin_family = AF_INET;
		address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t length = sizeof(address);
		if (bind(fSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
		    listen(fSocket, 8) == 0 &&
		    getsockname(fSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
			fPort = std::to_string(ntohs(address.sin_port));
	}
	~SilentServer() { close(fSocket); }
	SilentServer(const SilentServer&) = delete;
	SilentServer& operator=(const SilentServer&) = delete;

	const std::string& Port() const { return fPort; }

private:
	int fSocket = -1;
	std::string fPort;
};

#endif  // SILENT_SERVER_H
