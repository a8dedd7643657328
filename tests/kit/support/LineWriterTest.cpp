// The writer of the process's lines: order kept between the two streams,
// a reader that stops costing lines (each counted once, where they were
// lost) but never a wait, a reader that has gone ending only its stream, a
// bounded end, and a child of fork() that writes its own lines.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <LineWriter.h>
#include <Log.h>
#include <OS.h>

#include "support/Deadlines.h"
#include "support/FileText.h"
#include "support/Pipe.h"

namespace {

// Small enough that a few hundred lines fill it.
constexpr size_t kSmallCapacity = 8 * 1024;
const int kManyLines = 3000;

std::string ReadToEnd(int fd)
{
	std::string text;
	char buffer[4096];
	ssize_t length;
	while ((length = ::read(fd, buffer, sizeof buffer)) > 0 || (length < 0 && errno == EINTR)) {
		if (length > 0)
			text.append(buffer, static_cast<size_t>(length));
	}
	return text;
}

int AnonymousFile()
{
	char name[] = "/tmp/line-writer-XXXXXX";
	int fd = mkstemp(name);
	if (fd >= 0)
		unlink(name);
	return fd;
}

// About a hundred bytes, numbered.
std::string Line(int index)
{
	return "line " + std::to_string(index) + " " + std::string(90, 'x') + "\n";
}

std::string DropPrefix()
{
	return std::string(program_invocation_short_name) + ": ";
}

// How many lines a note counts, or -1 when line is no note.
long DroppedBy(const std::string& line)
{
	const std::string suffix = " trace lines dropped";
	if (line.rfind(DropPrefix(), 0) != 0 || line.size() <= suffix.size() ||
	    line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0)
		return -1;
	return std::strtol(line.c_str() + DropPrefix().size(), nullptr, 10);
}

std::vector<std::string> SplitLines(const std::string& text)
{
	std::vector<std::string> lines;
	size_t start = 0;
	for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
		lines.push_back(text.substr(start, end - start));
		start = end + 1;
	}
	return lines;
}

}  // namespace

TEST(LineWriterTest, LinesKeepTheirOrderBetweenTheTwoStreams)
{
	int file = AnonymousFile();
	ASSERT_GE(file, 0);
	std::string expected;
	{
		LineWriter writer(file, file);
		for (int i = 0; i < kManyLines; i++) {
			bool error = i % 3 == 0;
			std::string line = (error ? "error " : "output ") + std::to_string(i) + "\n";
			expected += line;
			writer.Write(error ? LineWriter::kError : LineWriter::kOutput, line);
		}
		ASSERT_TRUE(writer.Flush(kThreadDeadline));
	}
	EXPECT_EQ(FileText(file), expected);
	close(file);
}

// A reader that keeps up gets every line, however many pass through a
// small queue in all.
TEST(LineWriterTest, AReaderThatKeepsUpGetsEveryLineWhateverTheTotal)
{
	int file = AnonymousFile();
	ASSERT_GE(file, 0);
	std::string expected;
	{
		LineWriter writer(file, file, kSmallCapacity);
		for (int round = 0; round < 100; round++) {
			for (int i = 0; i < 20; i++) {
				std::string line = Line(round * 20 + i);
				expected += line;
				writer.Write(i % 2 == 0 ? LineWriter::kOutput : LineWriter::kError, line);
			}
			ASSERT_TRUE(writer.Flush(kThreadDeadline));
		}
	}
	std::string written = FileText(file);
	close(file);
	EXPECT_EQ(written.size(), expected.size());
	EXPECT_TRUE(written == expected) << "lines lost or out of order";
}

// Every Write returns while nobody reads; once the reader catches up, the
// lines that came are there in order, and each gap where lines were
// dropped holds one note that counts them.
TEST(LineWriterTest, AStoppedReaderCostsLinesEachCountedOnceWhereTheyWereLost)
{
	Pipe pipe;
	ASSERT_GE(pipe.write, 0);
	pipe.MakeSmall();
	std::string text;
	{
		LineWriter writer(pipe.write, pipe.write, kSmallCapacity);
		for (int i = 0; i < kManyLines; i++)
			writer.Write(LineWriter::kOutput, Line(i));
		std::thread reader([&] { text = ReadToEnd(pipe.read); });
		// The lines dropped last are counted once the reader has caught up.
		EXPECT_TRUE(writer.Flush(kThreadDeadline));
		pipe.CloseWrite();
		reader.join();
	}
	int next = 0, notes = 0;
	long dropped = 0;
	for (const std::string& line : SplitLines(text)) {
		long count = DroppedBy(line);
		if (count > 0) {
			notes++;
			dropped += count;
			next += static_cast<int>(count);
			continue;
		}
		ASSERT_EQ(line + "\n", Line(next)) << "after " << notes << " notes";
		next++;
	}
	EXPECT_EQ(next, kManyLines) << "every line written or counted";
	EXPECT_GT(notes, 0);
	EXPECT_GT(dropped, 0);
	EXPECT_LT(dropped, kManyLines);
}

// A value of a megabyte makes one long line; the short lines after it are
// not dropped for its length while the reader still takes what comes.
TEST(LineWriterTest, AHugeLineDoesNotCostTheShortLinesAfterIt)
{
	Pipe pipe;
	ASSERT_GE(pipe.write, 0);
	const std::string first = std::string(128 * 1024, 'a') + "\n";
	const std::string huge = std::string(1024 * 1024, 'b') + "\n";
	std::string text;
	{
		LineWriter writer(pipe.write, pipe.write);
		// Nobody reads yet: the thread is held in the first line, so the
		// huge one and the short ones wait in the queue together.
		writer.Write(LineWriter::kOutput, first);
		writer.Write(LineWriter::kOutput, huge);
		for (int i = 0; i < 10; i++)
			writer.Write(LineWriter::kOutput, Line(i));
		std::thread reader([&] { text = ReadToEnd(pipe.read); });
		EXPECT_TRUE(writer.Flush(kThreadDeadline));
		pipe.CloseWrite();
		reader.join();
	}
	std::string expected = first + huge;
	for (int i = 0; i < 10; i++)
		expected += Line(i);
	EXPECT_EQ(text.size(), expected.size());
	EXPECT_TRUE(text == expected) << "lines dropped or out of order";
}

TEST(LineWriterTest, AReaderThatHasGoneEndsItsStreamQuietlyAndTheOtherGoesOn)
{
	Pipe output, errors;
	ASSERT_GE(output.write, 0);
	ASSERT_GE(errors.write, 0);
	output.CloseRead();
	{
		LineWriter writer(output.write, errors.write);
		// A SIGPIPE would end this test's process here.
		writer.Write(LineWriter::kOutput, "to nobody\n");
		writer.Write(LineWriter::kError, "still read\n");
		writer.Write(LineWriter::kOutput, "to nobody again\n");
		writer.Write(LineWriter::kError, "and read again\n");
		EXPECT_TRUE(writer.Flush(kThreadDeadline));
	}
	errors.CloseWrite();
	EXPECT_EQ(ReadToEnd(errors.read), "still read\nand read again\n");
}

// The end of a process whose reader has stopped: Finish returns, and the
// lines that never went out are counted on standard error.
TEST(LineWriterTest, FinishGivesUpOnAStoppedReaderAndCountsWhatWasLost)
{
	Pipe output;
	ASSERT_GE(output.write, 0);
	output.MakeSmall();
	int errors = AnonymousFile();
	ASSERT_GE(errors, 0);
	{
		LineWriter writer(output.write, errors, kSmallCapacity);
		for (int i = 0; i < kManyLines; i++)
			writer.Write(LineWriter::kOutput, Line(i));
		writer.Finish(100 * 1000);
		writer.Write(LineWriter::kOutput, "after the end\n");
		writer.Write(LineWriter::kError, "after the end\n");
	}
	output.CloseWrite();
	std::string shown = ReadToEnd(output.read);
	long whole = 0;
	for (char c : shown)
		whole += c == '\n' ? 1 : 0;
	std::string said = FileText(errors);
	close(errors);
	std::vector<std::string> notes = SplitLines(said);
	ASSERT_EQ(notes.size(), 1u) << said;
	EXPECT_EQ(whole + DroppedBy(notes[0]), kManyLines) << notes[0];
	EXPECT_EQ(shown.find("after the end"), std::string::npos);
}

// A child made by fork() has the writer but not its thread.
TEST(LineWriterTest, AForkedChildWritesItsOwnLinesAtOnce)
{
	LineWriter::Standard();
	Pipe errors;
	ASSERT_GE(errors.write, 0);
	pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0) {
		dup2(errors.write, STDERR_FILENO);
		log_error("from the child");
		_exit(0);
	}
	errors.CloseWrite();
	std::string said = ReadToEnd(errors.read);
	int status = -1;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	EXPECT_EQ(status, 0);
	EXPECT_EQ(said, DropPrefix() + "from the child\n");
}
