// Stands in for a test binary that dies while its server runs: starts a
// scratch server, prints "<port> <scratch directory> <server pid>" and then
// either waits to be killed ("wait") or aborts ("abort"). With "standby" it
// starts a primary and a hot standby of it, and prints both, the primary
// first.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "PgServer.h"

namespace {

// Leaked on purpose: a dying test binary runs no destructors.
PgServer* StartOrExit(PgServer::Options options)
{
	PgServer* server = new PgServer(options);
	if (server->Start() != B_OK) {
		std::fprintf(stderr, "%s\n", server->ErrorText().c_str());
		std::exit(1);
	}
	std::string scratch = std::filesystem::path(server->DataDirectory()).parent_path().string();
	std::printf("%u %s %d\n", server->Port(), scratch.c_str(), server->ServerProcess());
	return server;
}

}  // namespace

int main(int argc, char** argv)
{
	bool standby = argc == 3 && std::strcmp(argv[2], "standby") == 0;
	if (argc != 2 && !standby)
		return 2;
	PgServer* primary = StartOrExit(PgServer::Options{"", "", standby});
	if (standby)
		StartOrExit(PgServer::Options{"", "", false, primary});
	std::fflush(stdout);
	if (std::strcmp(argv[1], "abort") == 0)
		std::abort();
	for (;;)
		pause();
}
