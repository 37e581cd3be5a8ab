// What the program costs while it waits for the user: the whole program on
// the terminal back end, in a pseudo-terminal, is driven to a screen and left
// alone there; its wake-ups (voluntary context switches) and processor time
// are read from /proc meanwhile.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/launch.h"
#include "shell/program.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kIdleSeconds = 10;

// In the child, on the pseudo-terminal: the program in a fresh season folder.
[[noreturn]] void RunProgramIn(const fs::path& folder) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  std::vector<std::string> words = {"sss", "--sound=off", "--date=1992-09-20", "/S"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  sss::LaunchOptions options = sss::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data());
  std::unique_ptr<sss::Platform> platform = sss::CreatePlatform(options);
  try {
    sss::RunProgram(*platform, sss::SeasonDirectory::Resolve(folder));
  } catch (const sss::PowerOff&) {
  }
  sss::FinishPlatform(*platform, options);
  _exit(0);
}

struct ProcessCost {
  double cpu_seconds = 0;
  long wakeups = 0;
};

ProcessCost CostSoFar(pid_t pid) {
  ProcessCost cost;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The fields after the command's closing parenthesis; utime and stime are
  // the 12th and 13th of them.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i)
    if (i >= 12) ticks += std::stod(field);
  cost.cpu_seconds = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) cost.wakeups = std::stol(line.substr(24));
  return cost;
}

// The program on a pseudo-terminal of 80 x 25, and what it has drawn.
class ProgramOnPty {
 public:
  bool Start() {
    std::string pattern = (fs::temp_directory_path() / "sss-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    folder_ = pattern;
    for (const char* name : {"FOOTBALL.DAT", "SCHEDULE.92", "1991STAT.DAT"})
      fs::copy_file(fs::path(SSS_SEASON_DIR) / name, folder_ / name);
    winsize size{25, 80, 0, 0};
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ == 0) RunProgramIn(folder_);
    return child_ > 0;
  }
  ~ProgramOnPty() {
    if (child_ > 0) {
      kill(child_, SIGTERM);
      while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    if (master_ >= 0) close(master_);
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  pid_t Pid() const { return child_; }

  // Takes what the program draws (so that it never blocks on output) for the
  // time, or until the text has been drawn.
  bool Drain(double seconds, const std::string& text = "") {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      if (!text.empty() && drawn_.find(text) != std::string::npos) return true;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
      char chunk[4096];
      ssize_t got = read(master_, chunk, sizeof chunk);
      if (got <= 0) return false;
      drawn_.append(chunk, static_cast<std::size_t>(got));
    }
    return text.empty() || drawn_.find(text) != std::string::npos;
  }
  // Types the keys once the text is on the screen.
  bool AtTextType(const std::string& text, const std::string& keys) {
    if (!Drain(20, text)) return false;
    drawn_.clear();
    Drain(0.3);  // the screen settles before the key comes
    return write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  }

 private:
  fs::path folder_;
  pid_t child_ = -1;
  int master_ = -1;
  std::string drawn_;
};

struct Step {
  const char* text;  // waited for on the screen
  const char* keys;  // then typed
};

const std::vector<Step> kToMainMenu = {
    {"Sunday's Date", "\r"}, {"Week #", "\r"},        {"Correct ?", "\r"},
    {"Vigorish", "\r"},      {"Previous Year", "\r"},
};
const std::vector<Step> kToStatisticsEntry = {
    {"Data Section", "\x1bOP"},  // F1
    {"Data Entry", "\x1bOP"},
    {"Select Data Type", "\r"},  // weekly figures
    {"Corresponding Key", "A"},  // the first team
};

void IdleAt(benchmark::State& state, const std::vector<std::vector<Step>>& paths,
            const char* screen_text) {
  ProcessCost used;
  for (auto _ : state) {
    ProgramOnPty program;
    if (!program.Start()) return state.SkipWithError("no pseudo-terminal");
    for (const std::vector<Step>& path : paths)
      for (const Step& step : path)
        if (!program.AtTextType(step.text, step.keys))
          return state.SkipWithError((std::string("never showed ") + step.text).c_str());
    if (!program.Drain(20, screen_text)) return state.SkipWithError("the screen never came");
    program.Drain(1);
    ProcessCost before = CostSoFar(program.Pid());
    program.Drain(kIdleSeconds);
    ProcessCost after = CostSoFar(program.Pid());
    used = {after.cpu_seconds - before.cpu_seconds, after.wakeups - before.wakeups};
  }
  state.counters["wakeups_per_second"] = static_cast<double>(used.wakeups) / kIdleSeconds;
  state.counters["cpu_seconds"] = used.cpu_seconds;
  state.counters["cpu_percent"] = used.cpu_seconds / kIdleSeconds * 100;
}

void IdleAtTheMainMenu(benchmark::State& state) { IdleAt(state, {kToMainMenu}, "Data Section"); }
BENCHMARK(IdleAtTheMainMenu)->Iterations(1)->Unit(benchmark::kSecond);

// The statistics entry shows the on-screen clock.
void IdleAtTheStatisticsEntryWithItsClock(benchmark::State& state) {
  IdleAt(state, {kToMainMenu, kToStatisticsEntry}, "Yards Rushing Offense");
}
BENCHMARK(IdleAtTheStatisticsEntryWithItsClock)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
