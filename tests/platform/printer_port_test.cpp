#include "platform/terminal/printer_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sss {
namespace {

namespace fs = std::filesystem;

class PrinterPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sss-printer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool SendAll(PrinterPort& printer, const std::string& bytes) {
    bool good = true;
    for (char ch : bytes) good = printer.Send(static_cast<std::uint8_t>(ch)) && good;
    return good;
  }
  fs::path folder_;
};

TEST_F(PrinterPortTest, FileIsAppendedToAndReadyWhenItCanBeOpened) {
  fs::path file = folder_ / "PRINTER.TXT";
  std::ofstream(file) << "old\n";
  FilePrinter printer(file.string());
  EXPECT_TRUE(SendAll(printer, "page\f"));
  EXPECT_EQ(Read(file), "old\npage\f");
  fs::remove(file);
  EXPECT_TRUE(SendAll(printer, "next\f"));
  EXPECT_EQ(Read(file), "next\f") << "a removed file is made again for the next page";
  FilePrinter nowhere((folder_ / "no-folder" / "PRINTER.TXT").string());
  EXPECT_FALSE(nowhere.Send(' '));
}

TEST_F(PrinterPortTest, CommandGetsOnePageAJobAndItsStatusCounts) {
  // A spooler that keeps what it was given and counts its jobs.
  fs::path spooler = folder_ / "spool";
  std::ofstream(spooler) << "#!/bin/sh\ncat >> " << (folder_ / "spooled").string()
                         << "\necho job >> " << (folder_ / "jobs").string() << "\n";
  fs::permissions(spooler, fs::perms::owner_all);
  CommandPrinter printer(spooler.string());
  EXPECT_TRUE(SendAll(printer, "one\f\r\n"));
  EXPECT_EQ(Read(folder_ / "spooled"), "one\f\r\n")
      << "the page is complete once the line of its form feed is taken";
  EXPECT_TRUE(SendAll(printer, "two\r\n\f\r\n"));
  printer.Close();
  EXPECT_EQ(Read(folder_ / "spooled"), "one\f\r\ntwo\r\n\f\r\n");
  EXPECT_EQ(Read(folder_ / "jobs"), "job\njob\n") << "one job a page, none for a line end";

  CommandPrinter failing("false");
  EXPECT_FALSE(SendAll(failing, "x\f\r\n")) << "a failed job is a printer error";

  CommandPrinter missing("no-such-spooler-for-sss");
  EXPECT_FALSE(missing.Send(' '));
  EXPECT_TRUE(CommandFound("sh"));
  EXPECT_FALSE(CommandFound("no-such-spooler-for-sss"));
  EXPECT_FALSE(CommandFound((folder_ / "spooled").string())) << "not executable";
}

}  // namespace
}  // namespace sss
