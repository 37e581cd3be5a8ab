/*
 * Checks the way from command-line words to a working headless platform and its output files.
 * Parse turns words into an argument array for ParseLaunchOptions, and the first tests look at the
 * resulting options, the error messages and the help text. The HeadlessLaunch tests go further:
 * they pass the options to CreatePlatform, use the platform, and call FinishPlatform before
 * reading the files it leaves in a temporary folder. Faults in the words surface as
 * CommandLineError while parsing, and faults in the key script as LaunchError when the platform is
 * created.
 */
#include "platform/launch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless.h"

namespace sss {
namespace {

// The words are taken by value so that their buffers are writable, as argv needs, and stay alive
// until the parser returns. The program name comes first because a real argv has it there.
LaunchOptions Parse(std::vector<std::string> words) {
  std::vector<char*> argv;
  static std::string program = "sss";
  argv.push_back(program.data());
  for (std::string& word : words) argv.push_back(word.data());
  return ParseLaunchOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(LaunchOptions, EveryOptionInBothSpellings) {
  LaunchOptions o = Parse({"--headless",       "--no-mouse", "--blink=soft",
                           "--sound",          "bell",       "--print-command=lp -d office",
                           "--printer",        "P.TXT",      "--keys=-",
                           "--screen",         "s.txt",      "--attrs=a.txt",
                           "--sound-log",      "n.txt",      "--date=1992-02-29",
                           "--time",           "23:59:59",   "--printer-ready=never",
                           "--print-encoding", "cp437",      "/S"});
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.mouse);
  EXPECT_EQ(o.blink, "soft");
  EXPECT_EQ(o.sound, "bell");
  EXPECT_EQ(o.print_command, "lp -d office");
  // Named from the folder sss was started in: the run itself plays in the
  // season folder, where a relative name would point elsewhere.
  EXPECT_EQ(o.printer_file, (std::filesystem::current_path() / "P.TXT").string());
  EXPECT_TRUE(o.printer_file_given);
  EXPECT_EQ(o.keys_file, "-");
  EXPECT_EQ(o.screen_file, "s.txt");
  EXPECT_EQ(o.attrs_file, "a.txt");
  EXPECT_EQ(o.sound_log_file, "n.txt");
  ASSERT_TRUE(o.date && o.time);
  // Folding the parts into one number checks all three at once: 1992 * 10000 + 2 * 100 + 29 is
  // 19920229. The date is a leap day, so the year must be considered when the day is checked.
  EXPECT_EQ(o.date->year * 10000 + o.date->month * 100 + o.date->day, 19920229);
  EXPECT_EQ(o.time->hour * 10000 + o.time->minute * 100 + o.time->second, 235959);
  // "never" is held as -1, a value no tick count can reach.
  EXPECT_EQ(o.printer_ready_tick, -1);
  EXPECT_EQ(o.print_encoding, PrintEncoding::kCp437);
  EXPECT_EQ(Parse({}).print_encoding, PrintEncoding::kUtf8);
  EXPECT_EQ(o.program_arguments, std::vector<std::string>{"/S"});
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_TRUE(Parse({"--version"}).version);
}

TEST(LaunchOptions, ProgramArgumentsPassThrough) {
  // The bare "--" is swallowed and ends option reading, so the "--headless" after it is handed to
  // the program and leaves the headless option off.
  LaunchOptions o = Parse({"/s", "more", "--", "--headless", "-x"});
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.program_arguments, (std::vector<std::string>{"/s", "more", "--headless", "-x"}));
}

TEST(LaunchOptions, BadOptionsGiveOneClearLine) {
  // Dates and times need the exact digit layout as well as real values. 1992-9-6 fails on its
  // width, 1992-02-30 on the calendar, and -992-01-01 has the right length but a sign where a
  // digit belongs. A switch such as --headless takes no value, and an unclosed quote in the print
  // command is refused here, before anything is printed.
  const std::vector<std::vector<std::string>> bad = {
      {"--colour"},
      {"--date=1992-02-30"},
      {"--date", "92-09-06"},
      {"--time=24:00:00"},
      {"--time=12:60:00"},
      {"--time"},
      {"--sound=loud"},
      {"--blink=fast"},
      {"--headless=yes"},
      {"--printer-ready=x"},
      {"--date=1992-9-6"},
      {"--print-encoding=latin1"},
      {"--print-command=lp -d 'Office"},
      {"--time=-1:00:00"},
      {"--time=00:-1:00"},
      {"--time=00:00:-1"},
      {"--time=+1:00:00"},
      {"--date=1992-13-01"},
      {"--date=1992-00-10"},
      {"--date=-992-01-01"},
  };
  for (const auto& words : bad) {
    try {
      Parse(words);
      ADD_FAILURE() << "accepted " << words[0];
    } catch (const CommandLineError& error) {
      std::string message = error.what();
      EXPECT_EQ(message.find('\n'), std::string::npos);
      EXPECT_NE(message.find("--"), std::string::npos) << message;
      const bool dated = words[0].rfind("--date=", 0) == 0 || words[0].rfind("--time=", 0) == 0;
      if (dated) {
        // Both "--date=" and "--time=" are seven characters, so this is the value alone, which the
        // message must quote. Values given as a separate word are not checked this way.
        EXPECT_NE(message.find(words[0].substr(7)), std::string::npos) << message;
      }
    }
  }
}

TEST(LaunchOptions, HelpListsEveryOptionAndTheAltDigitKeys) {
  std::string help = LaunchOptionsHelp();
  for (const char* name :
       {"--headless", "--no-mouse", "--blink", "--sound", "--print-command", "--printer", "--keys",
        "--screen", "--attrs", "--sound-log", "--date", "--time", "--print-encoding"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
  EXPECT_NE(help.find("Alt+1"), std::string::npos);
}

// Gives each test a fresh folder of its own for scripts and outputs, so tests running side by side
// cannot touch one another's files.
class HeadlessLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "sss-launch-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the buffer must be writable, and the folder's real
    // name can be copied only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string PathOf(const char* name) { return (folder_ / name).string(); }
  std::string Read(const char* name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path folder_;
};

TEST_F(HeadlessLaunch, ScriptDateTailAndOutputs) {
  // The temporary stream closes at the end of the statement, so the script is fully on disk before
  // CreatePlatform opens it.
  std::ofstream(PathOf("keys")) << "x<F10>";
  LaunchOptions o =
      Parse({"--headless", "--keys", PathOf("keys"), "--date=1992-09-08", "--time=11:59:59",
             "--screen", PathOf("screen"), "--attrs", PathOf("attrs"), "--sound-log",
             PathOf("sounds"), "--printer", PathOf("printed"), "--printer-ready=3", "/S", "more"});
  std::unique_ptr<Platform> platform = CreatePlatform(o);
  EXPECT_EQ(platform->CommandTail(), "/S more");
  SystemClock now = platform->Now();
  // Day 8 at 11:59:59 folds to 8 * 1000000 + 115959 = 8115959.
  EXPECT_EQ(now.day * 1000000 + now.hour * 10000 + now.minute * 100 + now.second, 8115959);
  EXPECT_EQ(platform->ReadKey(), "x");
  EXPECT_FALSE(platform->PrinterSend('a'));
  // The printer is ready from tick 3. The 'a' sent at tick 0 was refused and must not show up in
  // the printed file, which ends up holding only "P".
  for (int i = 0; i < 3; ++i) platform->WaitForTickChange();
  EXPECT_TRUE(platform->PrinterSend('P'));
  platform->ToneOn(440);
  platform->WaitForTickChange();
  platform->ToneOff();
  platform->Page()[0].ch = 'Q';
  // The output files are compared only after this call. The script's <F10> is still unread, so
  // finishing does not need a used-up script.
  FinishPlatform(*platform, o);
  EXPECT_EQ(Read("screen").substr(0, 2), "Q ");
  EXPECT_EQ(Read("attrs").substr(0, 4), "0707");
  EXPECT_EQ(Read("sounds"), "440 1\n");
  EXPECT_EQ(Read("printed"), "P");
}

TEST_F(HeadlessLaunch, PrintEncodingAndCommandReachTheMachine) {
  for (const char* encoding : {"utf-8", "cp437"}) {
    std::string spooled = PathOf(encoding);
    LaunchOptions o =
        Parse({"--headless", "--print-encoding", encoding, "--print-command",
               "sh -c 'cat > \"$1\"' job '" + spooled + "'", "--printer", PathOf("printed")});
    std::unique_ptr<Platform> platform = CreatePlatform(o);
    // The form feed, 12, ends the job, so the command gets two characters. The CR and LF after it
    // must not start a second job, since the command would then overwrite the spool file with
    // them.
    for (int byte : {0xC9, 12, 13, 10}) platform->PrinterSend(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(platform->PrinterJobOutcome(), "");
    FinishPlatform(*platform, o);
    std::string page = std::string(encoding) == "cp437" ? "\xC9\f" : "╔\f";
    EXPECT_EQ(Read(encoding), page) << "a job ends at its form feed";
    EXPECT_EQ(Read("printed"), page + "\r\n") << "the printer file keeps every byte";
  }
}

TEST_F(HeadlessLaunch, BadScriptFailsBeforeAnythingRuns) {
  std::ofstream(PathOf("keys")) << "ab\n<Clik 1 1>";
  try {
    // The error has to come from creating the platform, before a key could be read. A key file
    // that does not exist fails at the same point and with the same type.
    CreatePlatform(Parse({"--headless", "--keys", PathOf("keys")}));
    ADD_FAILURE() << "bad script accepted";
  } catch (const LaunchError& error) {
    EXPECT_NE(std::string(error.what()).find("line 2, column 1"), std::string::npos)
        << error.what();
  }
  EXPECT_THROW(CreatePlatform(Parse({"--headless", "--keys", PathOf("missing")})), LaunchError);
}

}  // namespace
}  // namespace sss
