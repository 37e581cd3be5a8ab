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
  fs::path file = folder_ / "spooled";
  CommandPrinter printer("tee -a " + file.string());
  EXPECT_TRUE(SendAll(printer, "one\f"));
  EXPECT_EQ(Read(file), "one\f") << "the page is complete once its form feed is taken";
  EXPECT_TRUE(SendAll(printer, "two\f"));
  EXPECT_EQ(Read(file), "one\ftwo\f");

  CommandPrinter failing("false");
  EXPECT_FALSE(SendAll(failing, "x\f")) << "a failed job is a printer error";

  CommandPrinter missing("no-such-spooler-for-sss");
  EXPECT_FALSE(missing.Send(' '));
  EXPECT_TRUE(CommandFound("sh"));
  EXPECT_FALSE(CommandFound("no-such-spooler-for-sss"));
  EXPECT_FALSE(CommandFound((folder_ / "spooled").string())) << "not executable";
}

}  // namespace
}  // namespace sss
