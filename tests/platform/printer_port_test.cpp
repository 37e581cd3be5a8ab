/*
 * Tests the two ways a page reaches a printer, appended to a file or fifo and piped to a spooler
 * command, and the helpers that split a command into words and encode bytes. Small shell scripts
 * stand in for spoolers and leave files in a folder made fresh for each test. A job runs beside
 * the test, so a test waits for its outcome or polls for its files before it checks them.
 */
#include "platform/printer_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace sss {
namespace {

namespace fs = std::filesystem;

class PrinterPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sss-printer-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so pattern holds the folder's name only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A shell script in the folder, made executable; its path.
  std::string Script(const std::string& name, const std::string& body) {
    fs::path path = folder_ / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }
  // Polls until the port has an answer: nullopt means the job still runs, an empty string that it
  // went well, other text what went wrong.
  static std::string Outcome(PrinterPort& printer) {
    for (;;) {
      if (std::optional<std::string> outcome = printer.JobOutcome()) return *outcome;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  fs::path folder_;
};

TEST_F(PrinterPortTest, FileIsAppendedToAndReadyWhenItCanBeOpened) {
  fs::path file = folder_ / "PRINTER.TXT";
  std::ofstream(file) << "old\n";
  FilePrinter printer(file.string());
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.Send("page\f"));
  EXPECT_EQ(Read(file), "old\npage\f");
  fs::remove(file);
  EXPECT_TRUE(printer.Send("next\f"));
  EXPECT_EQ(Read(file), "next\f") << "a removed file is made again for the next page";
  EXPECT_EQ(printer.JobOutcome(), "");
  FilePrinter nowhere((folder_ / "no-folder" / "PRINTER.TXT").string());
  EXPECT_FALSE(nowhere.Ready());
  EXPECT_FALSE(nowhere.Send(" "));
}

TEST_F(PrinterPortTest, AFifoIsReadyOnlyWhileAProgramReadsIt) {
  const fs::path fifo = folder_ / "printer.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FilePrinter printer(fifo.string());
  EXPECT_FALSE(printer.Ready()) << "nobody reads it yet";
  // O_NONBLOCK lets the read end open at once though no writer has the fifo open; a plain open
  // would wait here for one.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.Send("page\f"));
  char page[8] = {};
  // The page is five bytes, four letters and the form feed; the buffer has room for eight, so
  // surplus bytes would show in the count.
  EXPECT_EQ(read(reader, page, sizeof page), 5);
  EXPECT_EQ(std::string(page, 5), "page\f");
  close(reader);
}

TEST_F(PrinterPortTest, CommandGetsOnePageAJob) {
  // A spooler that keeps what it was given and counts its jobs.
  std::string spooler = Script("spool", "cat >> '" + (folder_ / "spooled").string() +
                                            "'\necho job >> '" + (folder_ / "jobs").string() + "'");
  CommandPrinter printer(spooler);
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.Send("one\f\r\n"));
  EXPECT_EQ(Outcome(printer), "");
  EXPECT_EQ(Read(folder_ / "spooled"), "one\f")
      << "the page ends at its form feed: the line end after it would print a blank sheet";
  EXPECT_TRUE(printer.Ready());
  // The line end before the form feed belongs to the page and is kept; only the one after it is
  // dropped.
  EXPECT_TRUE(printer.Send("two\r\n\f\r\n"));
  EXPECT_EQ(Outcome(printer), "");
  EXPECT_EQ(Read(folder_ / "spooled"), "one\ftwo\r\n\f");
  EXPECT_EQ(Read(folder_ / "jobs"), "job\njob\n") << "one job a page, none for a line end";
}

TEST_F(PrinterPortTest, AJobThatFailsIsReportedAndNotStartedAgainForThePage) {
  fs::path jobs = folder_ / "jobs";
  std::string spooler = Script("refuse", "echo job >> '" + jobs.string() + "'\nexit 3");
  CommandPrinter printer(spooler + " -d 'Office Laser'");
  // No form feed yet, so the page is still open, but the job is already started with this first
  // byte.
  printer.Send("a");
  // The rest of the page comes after the job has gone.
  while (Read(jobs).empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The script writes its line before it exits, so this pause gives it time to go; the next Send
  // then meets a job that has ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  printer.Send("rest of the page\r\n\f\r\n");
  EXPECT_EQ(Outcome(printer), spooler + " -d 'Office Laser' ended with exit status 3");
  EXPECT_EQ(Read(jobs), "job\n");
  EXPECT_EQ(printer.JobOutcome(), "") << "the outcome is told once";

  CommandPrinter missing("no-such-spooler-for-sss");
  EXPECT_TRUE(missing.Ready()) << "the missing command is told as the page's failure";
  EXPECT_FALSE(missing.Send("page\f\r\n"));
  EXPECT_EQ(Outcome(missing), "no-such-spooler-for-sss could not be started (not found)");
  EXPECT_TRUE(CommandFound("sh"));
  EXPECT_FALSE(CommandFound((folder_ / "jobs").string())) << "not executable";
}

// A job that ignores SIGTERM, and a process it started: the pids of both.
class StubbornJobTest : public PrinterPortTest {
 protected:
  // An ignored signal stays ignored in child processes, so the sleep is deaf to SIGTERM too. The
  // script writes its own pid first and the sleep's second, takes the whole page through cat, then
  // waits for the sleep, so it can outlast the page by up to 30 seconds.
  std::string StubbornSpooler() {
    return Script("stubborn", "trap '' TERM\necho $$ > '" + Pids().string() +
                                  "'\nsleep 30 &\necho $! >> '" + Pids().string() +
                                  "'\ncat >/dev/null\nwait");
  }
  fs::path Pids() const { return folder_ / "pids"; }
  // Reads the file afresh each round, since the second pid may not be written yet. After ten
  // seconds it returns what it has, so callers check the size.
  std::vector<pid_t> JobPids() {
    std::vector<pid_t> pids;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pids.size() < 2 && std::chrono::steady_clock::now() < deadline) {
      pids.clear();
      std::ifstream in(Pids());
      for (pid_t pid; in >> pid;) pids.push_back(pid);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pids;
  }
  // Gone, or a zombie waiting for the system to reap it.
  static bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string fields;
    if (!std::getline(stat, fields)) return true;
    // The process name stands in brackets and may itself hold spaces or brackets, so the search is
    // for the last closing one. In "12 (sleep) Z 1" that is at index 9 and the state letter at 11.
    return fields.substr(fields.rfind(')') + 2, 1) == "Z";
  }
  static bool AllEndWithin(const std::vector<pid_t>& pids, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::all_of(pids.begin(), pids.end(), Ended)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
};

TEST_F(StubbornJobTest, AJobPastItsPatienceIsEndedWithWhatItStartedAndReported) {
  CommandPrinter printer(StubbornSpooler(), std::chrono::milliseconds(100));
  printer.Send("page\f\r\n");
  const std::vector<pid_t> pids = JobPids();
  ASSERT_EQ(pids.size(), 2u);
  EXPECT_EQ(printer.JobOutcome(), std::nullopt) << "still running";
  std::string outcome = Outcome(printer);
  EXPECT_NE(outcome.find("stubborn did not finish within"), std::string::npos) << outcome;
  EXPECT_TRUE(AllEndWithin(pids, std::chrono::seconds(5)));
}

TEST_F(StubbornJobTest, NoJobOutlivesTheEnd) {
  std::vector<pid_t> pids;
  {
    CommandPrinter printer(StubbornSpooler());
    printer.Send("page\f\r\n");
    pids = JobPids();
    ASSERT_EQ(pids.size(), 2u);
    printer.Close();
  }
  EXPECT_TRUE(AllEndWithin(pids, std::chrono::seconds(5)));
}

// The job's own process is done with the page, what it started runs on in
// its group (one of them deaf to SIGTERM): the page printed, and at the end
// the group is ended all the same.
TEST_F(StubbornJobTest, WhatAFinishedJobStartedEndsAtTheEnd) {
  std::vector<pid_t> pids;
  {
    // exec puts the sleep in the subshell's place, so $! is the sleep's own pid, and the ignored
    // SIGTERM carries over. The script does not wait for it and ends once cat has read the page.
    CommandPrinter printer(
        Script("leaves", "echo $$ > '" + Pids().string() +
                             "'\n(trap '' TERM; exec sleep 303) &\necho $! >> '" + Pids().string() +
                             "'\ncat >/dev/null"));
    printer.Send("page\f\r\n");
    pids = JobPids();
    ASSERT_EQ(pids.size(), 2u);
    EXPECT_EQ(Outcome(printer), "");
    EXPECT_TRUE(AllEndWithin({pids[0]}, std::chrono::seconds(5)));
    EXPECT_FALSE(Ended(pids[1])) << "runs on until the end";
    EXPECT_TRUE(printer.Ready());
    printer.Close();
  }
  EXPECT_TRUE(AllEndWithin(pids, std::chrono::seconds(5)));
}

TEST(PrinterWords, QuotingAsAShellWouldWithoutOne) {
  using Words = std::vector<std::string>;
  // Quotes group and vanish, and nothing is expanded: $HOME and * come through as text. Inside
  // double quotes a backslash escapes a quote or another backslash, but before $ it stays. An
  // empty pair alone makes an empty word, while x''y joins into xy.
  const struct {
    const char* command;
    Words words;
  } cases[] = {
      {"lp", {"lp"}},
      {"  lp   -d  x ", {"lp", "-d", "x"}},
      {"lp -d 'Office Laser' -o cpi=12", {"lp", "-d", "Office Laser", "-o", "cpi=12"}},
      {"lp -d \"Office Laser\"", {"lp", "-d", "Office Laser"}},
      {"lp -t \"say \\\"hi\\\" \\\\ \\$HOME\"", {"lp", "-t", "say \"hi\" \\ \\$HOME"}},
      {"lp -d Office\\ Laser", {"lp", "-d", "Office Laser"}},
      {"lp -t '$HOME *' x''y", {"lp", "-t", "$HOME *", "xy"}},
      {"lp -t ''", {"lp", "-t", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandWords(c.command), c.words) << c.command;
  for (const char* unbalanced : {"lp -d 'Office", "lp -d \"Office", "lp \\"})
    EXPECT_THROW(SplitCommandWords(unbalanced), std::invalid_argument) << unbalanced;
}

TEST(PrinterEncoding, TextTakesTheTerminalsGlyphsAndKeepsTheControls) {
  // CP437 output is the byte unchanged. UTF-8 output is the byte's glyph, except that the control
  // bytes listed pass through: 0xC9 becomes the three bytes of ╔, while a form feed stays one
  // byte.
  const struct {
    std::uint8_t byte;
    const char* utf8;
  } cases[] = {{'A', "A"},   {'*', "*"},       {'\r', "\r"}, {'\n', "\n"}, {'\f', "\f"},
               {'\b', "\b"}, {0xC9, "╔"},      {0xCD, "═"},  {0xB1, "▒"},  {0x7F, "⌂"},
               {0xFE, "■"},  {0xFF, "\u00A0"}, {0x82, "é"}};
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeForPrinter(c.byte, PrintEncoding::kUtf8), c.utf8) << int(c.byte);
    EXPECT_EQ(EncodeForPrinter(c.byte, PrintEncoding::kCp437),
              std::string(1, static_cast<char>(c.byte)));
  }
}

}  // namespace
}  // namespace sss
