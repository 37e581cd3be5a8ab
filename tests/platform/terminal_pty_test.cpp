// The terminal back end on a real pseudo-terminal: this test program runs
// itself inside a private tmux server as a small driver (selected by an
// environment variable) and reads the pane back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/launch.h"

namespace sss {
namespace {

namespace fs = std::filesystem;
constexpr const char* kDriverVariable = "SSS_TERMINAL_DRIVER";

// --- The driver: draws a known picture, then names every key and click.

void WriteText(Platform& platform, int row, int column, const std::string& text,
               std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    platform.Page()[(row - 1) * kScreenColumns + column - 1 + i] =
        ScreenCell{static_cast<std::uint8_t>(text[i]), attr};
}

std::string KeyName(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    int scan = static_cast<unsigned char>(key[1]);
    if (scan >= 59 && scan <= 68) return "F" + std::to_string(scan - 58);
    switch (scan) {
      case 72:
        return "UP";
      case 80:
        return "DOWN";
      case 75:
        return "LEFT";
      case 77:
        return "RIGHT";
    }
    return "SCAN" + std::to_string(scan);
  }
  if (key == "\x1b") return "ESC";
  if (key == "\r") return "ENTER";
  return "CHAR" + std::to_string(static_cast<unsigned char>(key[0]));
}

void DrivePicture(Platform& platform) {
  WriteText(platform, 1, 1, "\xC9\xCD\xBB", 0x4F);  // ╔═╗ white on red
  WriteText(platform, 1, 5, "\x10", 0x1E);          // ► yellow on blue
  WriteText(platform, 1, 7, "\xB1", 0x87);          // ▒ blinking light grey
  WriteText(platform, 2, 1, "PID " + std::to_string(getpid()), 0x07);
  WriteText(platform, 3, 1, "READY", 0x07);
  platform.SetMousePosition(632, 192);  // row 25, column 80
  platform.SetPointer(true, PointerRule{});
  int row = 5;
  for (;;) {
    std::string key = platform.ReadKey();
    MouseSample mouse = platform.ReadMouse();
    if (mouse.left)
      WriteText(platform, 4, 1,
                "MOUSE " + std::to_string(mouse.y / 8 + 1) + " " + std::to_string(mouse.x / 8 + 1),
                0x07);
    if (key.empty()) continue;
    if (key == "q") return;
    if (key == "t") {  // a ticking display, as the on-screen clock is
      platform.SetTickHandler([&platform, ticks = 0]() mutable {
        WriteText(platform, 3, 10, "TICKS " + std::to_string(++ticks), 0x07);
      });
    }
    if (key == "s") {  // a display that changes once a second, as the clock's text
      platform.SetTickHandler(
          [&platform, ticks = 0]() mutable {
            if (++ticks % 18 == 0)
              WriteText(platform, 3, 10, std::to_string(ticks / 18) + "s", 0x07);
          },
          [] { return 18; });
    }
    WriteText(platform, row, 1, std::string(40, ' '), 0x07);
    WriteText(platform, row, 1, "KEY " + KeyName(key), 0x07);
    row = row < 24 ? row + 1 : 5;
  }
}

// The variable's value is one more launch option, or "1" for none.
int RunDriver(const std::string& option) {
  std::vector<std::string> words = {"sss", "--sound=off"};
  if (option.rfind("--", 0) == 0) words.push_back(option);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  LaunchOptions options = ParseLaunchOptions(static_cast<int>(argv.size()), argv.data());
  std::unique_ptr<Platform> platform = CreatePlatform(options);
  int status = 0;
  try {
    DrivePicture(*platform);
  } catch (const PowerOff& off) {
    status = off.exitCode;
  }
  FinishPlatform(*platform, options);
  return status;
}

// Runs before gtest's main when this program was started as the driver.
const bool kDriverRan = [] {
  if (std::getenv(kDriverVariable) == nullptr) return false;
  std::exit(RunDriver(std::getenv(kDriverVariable)));
}();

// --- The test side.

std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> chunk;
  for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
    output.append(chunk.data(), got);
  pclose(pipe);
  return output;
}

bool TmuxInstalled() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

class TerminalPty : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    static int servers = 0;
    socket_ = "sss-test-" + std::to_string(getpid()) + "-" + std::to_string(++servers);
    std::string pattern = (fs::temp_directory_path() / "sss-pty-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string driver = std::string(kDriverVariable) + "=" + DriverOption() +
                         " TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '" + self + "'";
    std::ofstream(folder_ / "pane.sh") << "ulimit -c 0\n" << PaneScript(driver);
    std::string command = Tmux() + " -f /dev/null new-session -d -x 80 -y 25 \"bash --norc " +
                          "--noprofile " + (folder_ / "pane.sh").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::system((Tmux() + " set -s escape-time 0").c_str());
    ASSERT_TRUE(WaitFor([](const std::string& pane) {
      return pane.find("READY") != std::string::npos;
    })) << Pane();
  }
  void TearDown() override {
    if (socket_.empty()) return;
    std::system((Tmux() + " kill-server 2>/dev/null").c_str());
    fs::remove_all(folder_);
  }

  virtual std::string DriverOption() const { return "1"; }
  // What the pane runs around the driver: the terminal's settings before and
  // after it, and its exit status.
  virtual std::string PaneScript(const std::string& driver) const {
    return Settings("before") + driver + "\necho STATUS $?\n" + Settings("after") + "sleep 600\n";
  }
  std::string Settings(const char* name) const {
    return "stty -g > " + (folder_ / name).string() + "\n";
  }
  std::string SavedSettings(const char* name) const {
    std::ifstream in(folder_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool WaitForSettings(const char* name) {
    return WaitFor([&](const std::string&) { return !SavedSettings(name).empty(); });
  }
  // Cursor shown, mouse reported, autowrap.
  std::string Modes() const {
    return Output(Tmux() + " display -p -t 0 '#{cursor_flag} #{mouse_any_flag} #{wrap_flag}'");
  }
  pid_t DriverPid() const {
    std::string pane = Pane();
    std::size_t at = pane.find("PID ");
    return at == std::string::npos ? -1 : std::stoi(pane.substr(at + 4));
  }
  std::string Tmux() const { return "tmux -L " + socket_; }
  std::string Pane(bool escapes = false, bool history = false) const {
    return Output(Tmux() + " capture-pane -p" + (escapes ? " -e" : "") +
                  (history ? " -S -10" : "") + " -t 0");
  }
  void SendKeys(const std::string& keys) {
    std::system((Tmux() + " send-keys -t 0 " + keys).c_str());
  }

  // Polls the pane until it shows what is wanted, for at most ten seconds.
  bool WaitFor(const std::function<bool(const std::string&)>& wanted) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (wanted(Pane())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  bool WaitForText(const std::string& text) {
    return WaitFor([&](const std::string& pane) { return pane.find(text) != std::string::npos; });
  }

  std::string socket_;
  fs::path folder_;
};

TEST_F(TerminalPty, FunctionKeysArrowsAndEscDecode) {
  SendKeys("F1");
  EXPECT_TRUE(WaitForText("KEY F1")) << Pane();
  SendKeys("F10");
  EXPECT_TRUE(WaitForText("KEY F10")) << Pane();
  SendKeys("Up Down Left Right");
  EXPECT_TRUE(WaitForText("KEY RIGHT")) << Pane();
  SendKeys("Escape");
  EXPECT_TRUE(WaitForText("KEY ESC")) << Pane();
  SendKeys("-l '\x1b'5");  // Alt+5
  EXPECT_TRUE(WaitForText("KEY F5")) << Pane();
  SendKeys("C-c");  // a key, not an interrupt: the program's own way out
  EXPECT_TRUE(WaitFor([](const std::string& pane) {
    return pane.find("KEY F10", pane.find("KEY F5")) != std::string::npos;
  })) << Pane();
  std::string pane = Pane();
  for (const char* line : {"KEY UP", "KEY DOWN", "KEY LEFT"})
    EXPECT_NE(pane.find(line), std::string::npos) << line;
}

// The count shown by the ticking display, or -1 before it shows one.
int TicksShown(const std::string& pane) {
  std::size_t at = pane.find("TICKS ");
  return at == std::string::npos ? -1 : std::atoi(pane.c_str() + at + 6);
}

// A loaded machine may run several ticks' handlers before one frame goes out,
// and a capture may come late, so a given count need never be seen: the
// count is waited for to pass each mark.
TEST_F(TerminalPty, ATickingDisplayKeepsChangingWhileNoKeyComes) {
  SendKeys("t");
  EXPECT_TRUE(WaitFor([](const std::string& pane) { return TicksShown(pane) >= 20; })) << Pane();
  EXPECT_TRUE(WaitFor([](const std::string& pane) { return TicksShown(pane) >= 40; })) << Pane();
}

TEST_F(TerminalPty, MousePressDecodes) {
  SendKeys("-l '\x1b[<0;10;5M\x1b[<0;10;5m'");
  EXPECT_TRUE(WaitForText("MOUSE 5 10")) << Pane();
}

TEST_F(TerminalPty, GlyphsAndColoursArrive) {
  std::string pane = Pane(true);
  std::string first_line = pane.substr(0, pane.find('\n'));
  EXPECT_NE(first_line.find("╔═╗"), std::string::npos) << first_line;
  EXPECT_NE(first_line.find("►"), std::string::npos);
  EXPECT_NE(first_line.find("▒"), std::string::npos);
  // White on red, yellow on blue, blinking light grey on black.
  for (const char* sgr : {"97", "41", "93", "44", "5"}) {
    bool found = first_line.find(std::string("\x1b[") + sgr + "m") != std::string::npos ||
                 first_line.find(std::string(";") + sgr + "m") != std::string::npos ||
                 first_line.find(std::string("[") + sgr + ";") != std::string::npos ||
                 first_line.find(std::string(";") + sgr + ";") != std::string::npos;
    EXPECT_TRUE(found) << "SGR " << sgr << " missing in: " << first_line;
  }
  // The pointer inverts the blank light-grey-on-black cell under it.
  std::string last_line = pane.substr(pane.rfind('\n', pane.size() - 2));
  EXPECT_NE(last_line.find("47m"), std::string::npos) << last_line;
}

// The writer's line feeds only move down: no carriage return is added to
// them while the program runs (the settings come back at the end, below).
TEST_F(TerminalPty, OutputGoesOutUntranslatedWhileTheProgramRuns) {
  std::string tty = Output(Tmux() + " display -p -t 0 '#{pane_tty}'");
  tty.erase(tty.find_last_not_of('\n') + 1);
  std::string modes = Output("stty -a -F " + tty);
  EXPECT_NE(modes.find("-opost"), std::string::npos) << modes;
}

TEST_F(TerminalPty, SmallWindowWaitsAndResizeRedraws) {
  std::system((Tmux() + " resize-window -t 0 -x 60 -y 20").c_str());
  EXPECT_TRUE(WaitForText("80 x 25")) << Pane();
  EXPECT_EQ(Pane().find("READY"), std::string::npos);
  std::system((Tmux() + " resize-window -t 0 -x 80 -y 25").c_str());
  EXPECT_TRUE(WaitForText("READY")) << Pane();
  SendKeys("F2");
  EXPECT_TRUE(WaitForText("KEY F2")) << Pane();
}

// F10 and Alt+0 end the run while the window is too small for the screen;
// other keys wait for it.
TEST_F(TerminalPty, QuitKeyEndsTheRunWhileTheWindowIsTooSmall) {
  std::system((Tmux() + " resize-window -t 0 -x 60 -y 20").c_str());
  ASSERT_TRUE(WaitForText("80 x 25")) << Pane();
  SendKeys("F2");
  SendKeys("F10");
  EXPECT_TRUE(WaitForText("STATUS 0")) << Pane();
}

class TerminalSoftBlink : public TerminalPty {
  std::string DriverOption() const override { return "--blink=soft"; }
};

TEST_F(TerminalSoftBlink, BlinkingCellsComeAndGoWithoutTheTerminalsBlink) {
  auto first_line = [this] {
    std::string pane = Pane(true);
    return pane.substr(0, pane.find('\n'));
  };
  auto shows_blinker = [&](bool shown) {
    return WaitFor(
        [&](const std::string&) { return (first_line().find("▒") != std::string::npos) == shown; });
  };
  EXPECT_TRUE(shows_blinker(false)) << first_line();
  EXPECT_TRUE(shows_blinker(true)) << first_line();
  EXPECT_TRUE(shows_blinker(false)) << first_line();
  EXPECT_EQ(first_line().find("\x1b[5m"), std::string::npos);
  EXPECT_NE(first_line().find("╔═╗"), std::string::npos) << "cells without bit 7 stay";
}

// A display that changes only once a second does not slow the blink down.
TEST_F(TerminalSoftBlink, BlinkingKeepsItsPaceWhileASlowerDisplayRuns) {
  SendKeys("s");
  ASSERT_TRUE(WaitForText("1s")) << Pane();
  // Half a blink lasts 267 ms: some eleven changes in three seconds.
  int changes = 0;
  bool shown = Pane().find("▒") != std::string::npos;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < until) {
    bool now = Pane().find("▒") != std::string::npos;
    changes += now != shown;
    shown = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_GE(changes, 6);
}

struct WayOut {
  const char* name;
  int signal_number;  // 0: the program's own end (the q key)
  int status;
  bool terminal_there;  // false: hung up, nothing more may be drawn
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class TerminalWayOut : public TerminalPty, public ::testing::WithParamInterface<WayOut> {};

TEST_P(TerminalWayOut, TerminalSettingsComeBack) {
  const WayOut& way = GetParam();
  const pid_t driver = DriverPid();
  ASSERT_GT(driver, 0);
  if (way.signal_number == 0)
    SendKeys("q");
  else
    ASSERT_EQ(kill(driver, way.signal_number), 0);
  ASSERT_TRUE(WaitForText("STATUS " + std::to_string(way.status))) << Pane();
  ASSERT_TRUE(WaitForSettings("after"));
  EXPECT_EQ(SavedSettings("after"), SavedSettings("before"));
  if (!way.terminal_there) return;
  EXPECT_NE(Pane(false, true).find("╔═╗"), std::string::npos) << "the last picture stays readable";
  // No mouse reporting left on: a click at the shell types nothing.
  EXPECT_EQ(Modes(), "1 0 1\n");
}

WayOut EndedBy(const char* name, int signal_number) {
  return WayOut{name, signal_number, 128 + signal_number, true};
}

INSTANTIATE_TEST_SUITE_P(EveryWay, TerminalWayOut,
                         ::testing::Values(WayOut{"end", 0, 0, true}, EndedBy("sigterm", SIGTERM),
                                           EndedBy("sigint", SIGINT),
                                           // A hang-up signal while the terminal
                                           // is still there, as under tmux.
                                           EndedBy("sighup", SIGHUP), EndedBy("crash", SIGSEGV),
                                           EndedBy("sigusr1", SIGUSR1), EndedBy("sigusr2", SIGUSR2),
                                           EndedBy("sigalrm", SIGALRM), EndedBy("sigpipe", SIGPIPE),
                                           EndedBy("sigxcpu", SIGXCPU),
                                           EndedBy("sigvtalrm", SIGVTALRM),
                                           EndedBy("sigprof", SIGPROF), EndedBy("sigio", SIGIO),
                                           EndedBy("sigpwr", SIGPWR), EndedBy("sigsys", SIGSYS),
                                           EndedBy("sigtrap", SIGTRAP),
                                           EndedBy("sigstkflt", SIGSTKFLT),
                                           EndedBy("sigrtmax", SIGRTMAX)),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop under a shell with job control: the terminal is the shell's while
// the program is stopped, and the program's again, whole, after fg.
class TerminalStop : public TerminalPty {
  std::string PaneScript(const std::string& driver) const override {
    return "set -m\n" + Settings("before") + driver + "\necho STOPPED $?\n" + Settings("stopped") +
           "read go\nfg\necho STATUS $?\n" + Settings("after") + "sleep 600\n";
  }
};

TEST_F(TerminalStop, AStopGivesTheTerminalBackAndContinuingTakesItAgain) {
  const pid_t driver = DriverPid();
  ASSERT_GT(driver, 0);
  ASSERT_EQ(kill(driver, SIGTSTP), 0);
  ASSERT_TRUE(WaitForText("STOPPED 148")) << Pane();
  ASSERT_TRUE(WaitForSettings("stopped"));
  EXPECT_EQ(SavedSettings("stopped"), SavedSettings("before"));
  EXPECT_EQ(Modes(), "1 0 1\n");

  SendKeys("Enter");  // the shell's fg
  EXPECT_TRUE(WaitFor([](const std::string& pane) {
    return pane.find("READY") != std::string::npos && pane.find("STOPPED") == std::string::npos &&
           pane.find("Stopped") == std::string::npos;
  })) << "the whole page is drawn again: "
      << Pane();
  // Raw again: a key arrives alone, without Enter, and is not echoed.
  SendKeys("x");
  EXPECT_TRUE(WaitForText("KEY CHAR120")) << Pane();
  EXPECT_EQ(Pane().find('x'), std::string::npos) << Pane();
  EXPECT_EQ(Modes(), "1 1 0\n");

  SendKeys("q");
  ASSERT_TRUE(WaitForText("STATUS 0")) << Pane();
  ASSERT_TRUE(WaitForSettings("after"));
  EXPECT_EQ(SavedSettings("after"), SavedSettings("before"));
}

// An ending signal to the stopped job ends it as the shell continues it in
// the background (kill %1 sends the signal, then SIGCONT), also when it was
// set running in the background first; the terminal, the shell's since the
// stop, is left as the shell has it.
struct EndOfAStoppedRun {
  const char* name;
  const char* shell_commands;  // run once the program has stopped
};

void PrintTo(const EndOfAStoppedRun& end, std::ostream* out) { *out << end.name; }

class TerminalStoppedEnd : public TerminalPty,
                           public ::testing::WithParamInterface<EndOfAStoppedRun> {
  std::string PaneScript(const std::string& driver) const override {
    return "set -m\n" + Settings("before") + driver + "\necho STOPPED $?\n" +
           GetParam().shell_commands + "\n" + Settings("after") + "sleep 600\n";
  }
};

// The process's state letter (R, S, T, Z...), or 0 once it is gone.
char ProcessState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat(std::istreambuf_iterator<char>(in), {});
  const std::size_t name_end = stat.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= stat.size() ? 0 : stat[name_end + 2];
}

bool EndsWithinTenSeconds(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const char state = ProcessState(pid);
    if (state == 0 || state == 'Z') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST_P(TerminalStoppedEnd, TheRunEndsAndTheTerminalStaysTheShells) {
  const pid_t driver = DriverPid();
  ASSERT_GT(driver, 0);
  ASSERT_EQ(kill(driver, SIGTSTP), 0);
  ASSERT_TRUE(WaitForText("STOPPED 148")) << Pane();
  EXPECT_TRUE(EndsWithinTenSeconds(driver)) << "state " << ProcessState(driver) << "\n" << Pane();
  ASSERT_TRUE(WaitForSettings("after"));
  EXPECT_EQ(SavedSettings("after"), SavedSettings("before"));
  EXPECT_EQ(Modes(), "1 0 1\n");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, TerminalStoppedEnd,
    ::testing::Values(EndOfAStoppedRun{"kill_job", "kill %1; sleep 0.3"},
                      EndOfAStoppedRun{"hangup", "kill -HUP %1; sleep 0.3"},
                      EndOfAStoppedRun{"in_background", "bg %1; sleep 0.3; kill %1; sleep 0.3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sss
