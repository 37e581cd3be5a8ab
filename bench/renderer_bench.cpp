// The renderer against ncursesw on the program's own screens: the recorded
// sessions drawn by both (bench/drivers: ncursesw given only the changed
// cells, both showing the same cursor, each in a pseudo-terminal of its own
// in the program's modes), on xterm-256color and the Linux console. Both
// sides run in the same passes, taking turns at every frame (which goes
// first alternates by pass), and are timed and counted over the same work:
// ncursesw's adds with its refresh, the writer's update with its write.
// Bytes are the same at every pass; time and instructions are given as the
// median over the passes with their spread (the quartiles), and the ratio
// as the median of each pass's own ratio. That both pictures are right is
// checked in libvterm by tests/platform/emulator/renderer_bench_check.cpp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/drivers/renderer_drivers.h"

namespace {

using sss::RecordedFrame;
using sss::bench::DrawnFrame;

constexpr const char* kSessions[] = {"analysis", "review", "reports"};
constexpr const char* kTerms[] = {"xterm-256color", "linux"};
// Enough passes that the quartiles of a loaded machine mean something.
constexpr int kPasses = 51;

// The size of a change: how many cells differ from the frame before.
const char* ChangeKind(const RecordedFrame* before, const RecordedFrame& frame) {
  if (before == nullptr) return "first_screen";
  int changed = 0;
  for (int i = 0; i < sss::kScreenCells; ++i) changed += frame.cells[i] != before->cells[i];
  if (changed == 0) return "cursor_only";
  if (changed == 1) return "one_cell";
  if (changed <= 80) return "up_to_a_row";
  if (changed <= 1000) return "part_of_screen";
  return "most_of_screen";
}

// One side's work over one pass of all the sessions.
struct PassTotal {
  double microseconds = 0;
  double user = 0;  // instructions; negative when not counted
  double user_and_kernel = 0;
  void Add(const DrawnFrame& drawn) {
    microseconds += drawn.microseconds;
    user = drawn.instructions.user < 0 || user < 0 ? -1 : user + drawn.instructions.user;
    user_and_kernel = drawn.instructions.user_and_kernel < 0 || user_and_kernel < 0
                          ? -1
                          : user_and_kernel + drawn.instructions.user_and_kernel;
  }
};

struct Bytes {
  double frames = 0, ours = 0, theirs = 0, over = 0, largest = 0;
  void Add(std::size_t our, std::size_t their) {
    frames += 1;
    ours += static_cast<double>(our);
    theirs += static_cast<double>(their);
    over += our > their;
    largest = std::max(largest, static_cast<double>(our));
  }
};

struct Comparison {
  Bytes bytes;
  std::map<std::string, Bytes> changes;
  std::vector<PassTotal> ours, theirs;
  std::string missing;  // why instructions are not counted
};

// The value at the fraction (0.5 the median) of the values.
double Quantile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

Comparison Compare(const char* term) {
  std::vector<std::vector<RecordedFrame>> sessions;
  for (const char* name : kSessions) sessions.push_back(sss::bench::RecordedSession(name));
  Comparison result;
  for (int pass = 0; pass < kPasses; ++pass) {
    PassTotal ours, theirs;
    for (const std::vector<RecordedFrame>& frames : sessions) {
      // The writer first: ncursesw holds the terminfo once it has started.
      sss::bench::WriterDriver writer(term);
      sss::bench::NcursesDriver ncurses(term);
      result.missing = ncurses.CountersMissing();
      for (std::size_t n = 0; n < frames.size(); ++n) {
        DrawnFrame our, their;
        if (pass % 2 == 0) {
          our = writer.Draw(frames[n]);
          their = ncurses.Draw(frames[n]);
        } else {
          their = ncurses.Draw(frames[n]);
          our = writer.Draw(frames[n]);
        }
        ours.Add(our);
        theirs.Add(their);
        if (pass > 0) continue;
        result.bytes.Add(our.bytes.size(), their.bytes.size());
        result.changes[ChangeKind(n ? &frames[n - 1] : nullptr, frames[n])].Add(our.bytes.size(),
                                                                                their.bytes.size());
      }
    }
    result.ours.push_back(ours);
    result.theirs.push_back(theirs);
  }
  return result;
}

const Comparison& Measured(const std::string& term) {
  static std::map<std::string, Comparison> measured;
  auto found = measured.find(term);
  if (found == measured.end()) found = measured.emplace(term, Compare(term.c_str())).first;
  return found->second;
}

void ReportBytes(benchmark::State& state, const Bytes& bytes) {
  state.counters["frames"] = bytes.frames;
  state.counters["bytes_per_frame"] = bytes.ours / bytes.frames;
  state.counters["ncurses_bytes_per_frame"] = bytes.theirs / bytes.frames;
  state.counters["bytes_ratio"] = bytes.ours / bytes.theirs;
  state.counters["frames_over_ncurses"] = bytes.over;
  state.counters["largest_frame_bytes"] = bytes.largest;
}

// A measure of each pass: the writer's median and quartiles, ncursesw's, and
// the median and quartiles of the pass's own ratio.
void ReportMeasure(benchmark::State& state, const Comparison& comparison, const char* name,
                   double PassTotal::*measure, double scale) {
  std::vector<double> ours, theirs, ratios;
  for (std::size_t pass = 0; pass < comparison.ours.size(); ++pass) {
    const double our = comparison.ours[pass].*measure;
    const double their = comparison.theirs[pass].*measure;
    if (our < 0 || their < 0) return;
    ours.push_back(our / scale);
    theirs.push_back(their / scale);
    ratios.push_back(our / their);
  }
  for (auto [side, values] :
       {std::pair{"", &ours}, std::pair{"ncurses_", &theirs}, std::pair{"ratio_", &ratios}}) {
    const std::string prefix = std::string(side) + name;
    state.counters[prefix + "_q1"] = Quantile(*values, 0.25);
    state.counters[prefix + "_median"] = Quantile(*values, 0.5);
    state.counters[prefix + "_q3"] = Quantile(*values, 0.75);
  }
}

void AgainstNcurses(benchmark::State& state, const std::string& term) {
  for (auto _ : state) benchmark::DoNotOptimize(Measured(term).bytes.frames);
  const Comparison& comparison = Measured(term);
  ReportBytes(state, comparison.bytes);
  ReportMeasure(state, comparison, "ms", &PassTotal::microseconds, 1000);
  ReportMeasure(state, comparison, "Minstr_user", &PassTotal::user, 1e6);
  ReportMeasure(state, comparison, "Minstr_all", &PassTotal::user_and_kernel, 1e6);
  state.counters["passes"] = static_cast<double>(comparison.ours.size());
  if (!comparison.missing.empty()) state.SetLabel(comparison.missing);
}

void ChangeBytes(benchmark::State& state, const std::string& term, const std::string& kind) {
  for (auto _ : state) benchmark::DoNotOptimize(Measured(term).changes.size());
  auto found = Measured(term).changes.find(kind);
  if (found == Measured(term).changes.end()) return state.SkipWithError("no such change recorded");
  ReportBytes(state, found->second);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const char* term : kTerms) {
    benchmark::RegisterBenchmark((std::string("AgainstNcurses/") + term).c_str(), AgainstNcurses,
                                 std::string(term))
        ->Iterations(1);
    for (const char* kind : {"first_screen", "cursor_only", "one_cell", "up_to_a_row",
                             "part_of_screen", "most_of_screen"})
      benchmark::RegisterBenchmark((std::string("ChangeBytes/") + term + "/" + kind).c_str(),
                                   ChangeBytes, std::string(term), std::string(kind))
          ->Iterations(1);
  }
  return true;
}();

}  // namespace
