// Stands in for a test binary that dies while its server runs: starts a
// scratch server, prints "<port> <scratch directory> <server pid>" and then
// either waits to be killed ("wait") or aborts ("abort").

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "PgServer.h"

int main(int argc, char** argv)
{
	if (argc != 2)
		return 2;
	// Leaked on purpose: a dying test binary runs no destructors.
	PgServer* server = new PgServer;
	if (server->Start() != B_OK) {
		std::fprintf(stderr, "%s\n", server->ErrorText().c_str());
		return 1;
	}
	std::string scratch = std::filesystem::path(server->DataDirectory()).parent_path().string();
	std::printf("%u %s %d\n", server->Port(), scratch.c_str(), server->ServerProcess());
	std::fflush(stdout);
	if (std::strcmp(argv[1], "abort") == 0)
		std::abort();
	for (;;)
		pause();
}
