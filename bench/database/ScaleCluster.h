#ifndef SCALE_CLUSTER_H
#define SCALE_CLUSTER_H

// A kept cluster holding 10,000,000 generated alerts twice: once in Snort's
// own tables ("plain") and once with event partitioned by month
// ("partitioned", made by data/partition-event.sql). Generating them takes a few
// minutes, so the cluster stays between runs, in VANTAREL_BENCH_DIR or
// /var/tmp/vantarel-bench-<uid>; a database is made again only when it is
// missing or its making was cut short.
//
// Owner: the benchmark (one static instance). Thread: the main thread.

#include <memory>
#include <string>

#include <SupportDefs.h>

#include "PgServer.h"

class ScaleCluster
{
public:
	static constexpr int64 kAlerts = 10000000;
	static constexpr const char* kSpan = "1 year";
	static constexpr const char* kPlain = "plain";
	static constexpr const char* kPartitioned = "partitioned";

	// The running server with both databases made, or nullptr (see Error()).
	static PgServer* Server();
	static const std::string& Error();
	static std::string Directory();

private:
	bool _Start();
	bool _Ensure(const char* name);
	bool _IsComplete(const char* name, bool* complete);
	bool _Make(const char* name);
	bool _MakePlain(const char* name);
	bool _MakePartitioned(const char* name);
	bool _Finish(const char* name);
	bool _Fail(const std::string& what);

	std::unique_ptr<PgServer> fServer;
	bool fReady = false;
	std::string fError;
};

#endif  // SCALE_CLUSTER_H
