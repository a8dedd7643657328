// The one line that the demo's runner prints for a failure: the cause out
// of a log that holds consequences and noise around it, the first line of
// an error without its context, and nothing that could drive a terminal.

#include <string>

#include <gtest/gtest.h>

#include "PgFailureLine.h"

namespace {

// One log and the cause expected from it. An empty cause means that the log holds nothing to
// blame.
struct LogCase
{
	const char* name;
	const char* log;
	const char* cause;
};

// Together the cases fix which line wins. A FATAL beats an ERROR logged before it, and the FATAL
// of a server still starting up gives way to the later PANIC. Timestamp, process number and
// severity are cut off, even where the severity stands in the middle of a line of initdb's
// progress. A line about a signal has no severity and is kept whole. The FATAL that an ordinary
// shutdown sends to its sessions is no cause.
const LogCase kLogCases[] = {
    {"bootstrap failure in initdb's own output",
     "creating configuration files ... ok\n"
     "running bootstrap script ... 2027-01-03 17:17:56.775 UTC [21056] FATAL:  could not write "
     "to file \"pg_wal/xlogtemp.21056\": No space left on device\n"
     "child process exited with exit code 1\n"
     "initdb: removing contents of data directory \"/d/pgdata\"\n",
     "could not write to file \"pg_wal/xlogtemp.21056\": No space left on device"},
    {"a tool's own error",
     "initdb: error: could not create directory \"/d/pgdata/base\": No space left on device\n"
     "initdb: removing contents of data directory \"/d/pgdata\"\n",
     "could not create directory \"/d/pgdata/base\": No space left on device"},
    {"readiness checks' noise before the server's panic",
     "2027-01-03 17:00:00.100 UTC [10] FATAL:  the database system is starting up\n"
     "2027-01-03 17:00:00.200 UTC [9] PANIC:  could not write to file "
     "\"pg_wal/000000010000000000000001\": "
     "No space left on device\n"
     "2027-01-03 17:00:00.300 UTC [8] LOG:  startup process (PID 9) was terminated by signal 6: "
     "Aborted\n",
     "could not write to file \"pg_wal/000000010000000000000001\": No space left on device"},
    {"a FATAL after an ERROR",
     "2027-01-03 17:00:00.100 UTC [10] ERROR:  relation \"x\" does not exist\n"
     "2027-01-03 17:00:00.200 UTC [9] FATAL:  lock file \"postmaster.pid\" already exists\n"
     "2027-01-03 17:00:00.200 UTC [9] HINT:  Is another postmaster (PID 7) running?\n",
     "lock file \"postmaster.pid\" already exists"},
    {"a child ended by a signal",
     "running bootstrap script ... child process was terminated by signal 25: File size limit "
     "exceeded\n",
     "running bootstrap script ... child process was terminated by signal 25: File size limit "
     "exceeded"},
    {"only a clean shutdown",
     "2027-01-03 17:00:00.100 UTC [9] LOG:  received fast shutdown request\n"
     "2027-01-03 17:00:00.100 UTC [10] FATAL:  terminating connection due to administrator "
     "command\n"
     "2027-01-03 17:00:00.200 UTC [9] LOG:  database system is shut down\n",
     ""},
};

TEST(PgFailureLineTest, FindsTheCauseInALog)
{
	for (const LogCase& c : kLogCases) {
		// The name tells which log failed, as all of them share one expectation.
		SCOPED_TRACE(c.name);
		EXPECT_EQ(PgFailureLine::OfLog(c.log), c.cause);
	}
}

// The severity is dropped only where it starts the message. The HINT follows in parentheses, while
// CONTEXT and LINE go. An empty message stays empty.
TEST(PgFailureLineTest, KeepsTheFirstLineOfAnErrorAndItsHint)
{
	struct
	{
		// The message is given as libpq hands it over, with its line breaks; the expected line has
		// none, not even at the end.
		const char* message;
		const char* line;
	} cases[] = {
	    {"ERROR:  could not extend file \"base/1/2\": No space left on device\n"
	     "HINT:  Check free disk space.\n"
	     "CONTEXT:  SQL statement \"INSERT INTO vt_event SELECT ...\"\n",
	     "could not extend file \"base/1/2\": No space left on device (Check free disk space.)"},
	    // A short write says only how much was written; the hint says why.
	    {"ERROR:  could not extend file \"base/1/2\": wrote only 4096 of 8192 bytes at block 9\n"
	     "HINT:  Check free disk space.\n",
	     "could not extend file \"base/1/2\": wrote only 4096 of 8192 bytes at block 9 (Check "
	     "free disk space.)"},
	    {"ERROR:  relation \"event\" does not exist\nLINE 1: SELECT count(*) FROM event\n",
	     "relation \"event\" does not exist"},
	    // libpq's own words lead; the server's severity inside them stays.
	    {"connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password "
	     "authentication failed for user \"x\"\n",
	     "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password "
	     "authentication failed for user \"x\""},
	    {"", ""},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.message);
		EXPECT_EQ(PgFailureLine::OfError(c.message), c.line);
	}
}

// A control byte becomes a backslash, an x and two lowercase hex digits, so a line break turns
// into \x0a and the result stays on one line. Bytes that form no whole UTF-8 character are escaped
// one by one: e2 82 alone is escaped, but e2 82 ac, the euro sign, stays. U+009B is well-formed as
// c2 9b and is still escaped, being a control character; U+00A0, the first code after that range,
// passes unchanged.
TEST(PgFailureLineTest, EscapesWhatCouldDriveATerminal)
{
	struct
	{
		// Some literals are split after a hex escape because the escape takes every hex digit that
		// follows: unsplit, the 2 of "2J" would become part of \x9b.
		const char* text;
		// The doubled backslash stands for a real one, so these are the visible characters of the
		// escape and not the control byte itself.
		const char* printable;
	} cases[] = {
	    {"title \x1b]0;owned\x07 set", "title \\x1b]0;owned\\x07 set"},
	    {"clear \x1b[2J", "clear \\x1b[2J"},
	    {"tab\tline\nDEL\x7f", "tab\\x09line\\x0aDEL\\x7f"},
	    // C1's CSI, in UTF-8 and as a lone byte, and a cut sequence.
	    {"c1 \xc2\x9b"
	     "2J",
	     "c1 \\xc2\\x9b2J"},
	    {"byte \x9b"
	     "2J",
	     "byte \\x9b2J"},
	    {"cut \xe2\x82", "cut \\xe2\\x82"},
	    {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x98 \xc2\xa0",
	     "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x98 \xc2\xa0"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(PgFailureLine::Printable(c.text), c.printable);
	}
}

}  // namespace
