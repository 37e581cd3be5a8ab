/*
 * Plays the machine on a counter of units instead of a clock. Empty reads, waits and delays move
 * the counter through AdvanceUnits, which notifies once for each tick crossed; the tick count, the
 * date, the printer's readiness and the length of notes are all worked out from that counter. Keys
 * come from the queue first and then from the script. Frames, notes and printed bytes pile up in
 * members for the caller to look at after the run. Real time enters only while a spooler's job is
 * waited for.
 */
#include "platform/headless/headless.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "platform/cp437.h"

namespace sss {
namespace {

constexpr std::uint64_t kTickUnits = kUnitsPerTick;
constexpr int kPixelsPerCell = 8;

// "1", "0.241": at most three decimals, no trailing zeros.
std::string TicksText(double ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", ticks);
  // The text has three decimals at this point, so the loop stops at the decimal point at the
  // latest: "10.000" becomes "10." and then "10", not "1".
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

SystemClock AddSeconds(const SystemClock& start, std::uint64_t seconds) {
  using namespace std::chrono;
  // Going through a count of days lets the calendar carry into the month and year. From 28
  // February 2023, 23:59:50, 15 seconds more make 86405 seconds of the day: one day and 5 seconds,
  // so 1 March, 00:00:05.
  sys_days day = year_month_day{year{start.year}, month{static_cast<unsigned>(start.month)},
                                std::chrono::day{static_cast<unsigned>(start.day)}};
  std::uint64_t second_of_day =
      static_cast<std::uint64_t>(start.hour) * 3600 + start.minute * 60 + start.second + seconds;
  day += days{static_cast<int>(second_of_day / 86400)};
  second_of_day %= 86400;
  year_month_day date{day};
  SystemClock clock;
  clock.year = static_cast<int>(date.year());
  clock.month = static_cast<int>(static_cast<unsigned>(date.month()));
  clock.day = static_cast<int>(static_cast<unsigned>(date.day()));
  clock.hour = static_cast<int>(second_of_day / 3600);
  clock.minute = static_cast<int>(second_of_day / 60 % 60);
  clock.second = static_cast<int>(second_of_day % 60);
  return clock;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(Options options) : options_(std::move(options)) {
  if (!options_.print_command.empty())
    spooler_ = std::make_unique<CommandPrinter>(options_.print_command);
}

void HeadlessPlatform::LoadScript(std::string_view script) {
  // A bad script throws before the assignment, leaving the script already loaded and its pending
  // wait as they were.
  script_ = ParseScript(script);
  empty_reads_left_ = 0;
}

void HeadlessPlatform::SetPrinterReadyFromTick(std::uint32_t tick) {
  printer_never_ready_ = false;
  printer_ready_tick_ = tick;
}

void HeadlessPlatform::SetPrinterNeverReady() { printer_never_ready_ = true; }

std::string HeadlessPlatform::SoundLog() const {
  std::string log;
  for (const Note& note : notes_)
    log += std::to_string(note.hertz) + " " + TicksText(note.ticks) + "\n";
  return log;
}

std::string HeadlessPlatform::ScreenText() const {
  std::string text;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column)
      text += Cp437ToUtf8(Page()[row * kScreenColumns + column].ch);
    text += '\n';
  }
  return text;
}

std::string HeadlessPlatform::AttrText() const {
  std::string text;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", Page()[row * kScreenColumns + column].attr);
      text += hex;
    }
    text += '\n';
  }
  return text;
}

std::uint64_t HeadlessPlatform::VirtualMicroseconds() const {
  // Worked out from the whole count each time, so rounding does not build up over many small
  // steps.
  return static_cast<std::uint64_t>(std::llround(units_ * (kMicrosecondsPerTick / kUnitsPerTick)));
}

// Callers that let time pass do this first, so the frame shows the page as it stood before the
// wait.
void HeadlessPlatform::Present() {
  if (recording_frames_) frames_.Present(Page(), Cursor());
}

std::string HeadlessPlatform::ReadKey() {
  Present();
  if (KeysPending()) return PopKey();
  return ReadScriptKey();
}

// A read of the empty queue: the script's next key arrives now (no time
// passes); anything else makes the read an empty one, which lasts one tick.
std::string HeadlessPlatform::ReadScriptKey() {
  using Kind = ScriptItem::Kind;
  // Each turn takes one item until a key is returned or an empty read is due. <Wait 3> makes this
  // read and the next two empty, one tick each; <Wait 0> leaves the count at 0, so the next item
  // is taken in the same read.
  while (empty_reads_left_ == 0) {
    if (script_.empty()) throw PowerOff{0};
    ScriptItem item = std::move(script_.front());
    script_.pop_front();
    if (item.kind == Kind::kKey) {
      QueueKey(item.key);
      return PopKey();
    }
    if (item.kind == Kind::kWait) {
      empty_reads_left_ = item.count;
      continue;
    }
    TakeMouseItem(item);
    empty_reads_left_ = 1;
  }
  --empty_reads_left_;
  AdvanceUnits(kTickUnits);
  return "";
}

void HeadlessPlatform::TakeMouseItem(const ScriptItem& item) {
  // Script places count from 1 and pixels from 0: row 25, column 80 is x 632, y 192. A click moves
  // the pointer as well, and its button stays latched until ReadMouse.
  mouse_.x = (item.column - 1) * kPixelsPerCell;
  mouse_.y = (item.row - 1) * kPixelsPerCell;
  if (item.kind == ScriptItem::Kind::kClick) left_latched_ = true;
  if (item.kind == ScriptItem::Kind::kRightClick) right_latched_ = true;
}

std::uint32_t HeadlessPlatform::Ticks() { return static_cast<std::uint32_t>(units_ / kTickUnits); }

void HeadlessPlatform::WaitForTickChange() {
  Present();
  // At unit 130, 22 units into tick 2, this adds 32 and reaches 162, the start of tick 3. On an
  // exact boundary it adds a whole tick, so the count always changes.
  AdvanceUnits(kTickUnits - units_ % kTickUnits);
}

void HeadlessPlatform::Delay(int units) {
  if (units <= 0) return;
  Present();
  AdvanceUnits(static_cast<std::uint64_t>(units));
}

void HeadlessPlatform::AdvanceUnits(std::uint64_t units) {
  std::uint64_t ticks_before = units_ / kTickUnits;
  // The counter moves before the notifications, so during each of them Ticks() already gives the
  // final time. Going from 50 to 110 units notifies twice.
  units_ += units;
  for (std::uint64_t tick = ticks_before; tick < units_ / kTickUnits; ++tick) NotifyTick();
}

MouseSample HeadlessPlatform::ReadMouse() {
  MouseSample sample = mouse_;
  sample.left = left_latched_;
  sample.right = right_latched_;
  // A press is reported by one reading only; several clicks before that reading count as one.
  left_latched_ = right_latched_ = false;
  return sample;
}

void HeadlessPlatform::SetMousePosition(int x, int y) {
  mouse_.x = x;
  mouse_.y = y;
}

void HeadlessPlatform::SetPointer(bool shown, PointerRule rule) {
  pointer_shown_ = shown;
  pointer_rule_ = rule;
}

void HeadlessPlatform::ToneOn(int hertz) {
  // A tone that replaces another ends it first, so both are logged. A note enters the list only
  // when it ends, so one still sounding is missing from SoundLog. A pitch of 0 ends the note and
  // starts none.
  EndNote();
  tone_hertz_ = hertz;
  tone_start_units_ = units_;
}

void HeadlessPlatform::ToneOff() { EndNote(); }

void HeadlessPlatform::EndNote() {
  if (tone_hertz_ == 0) return;
  notes_.push_back(
      Note{tone_hertz_, static_cast<double>(units_ - tone_start_units_) / kUnitsPerTick});
  tone_hertz_ = 0;
}

bool HeadlessPlatform::PrinterReady() {
  return !printer_never_ready_ && Ticks() >= printer_ready_tick_;
}

bool HeadlessPlatform::PrinterSend(std::uint8_t byte) {
  if (!PrinterReady()) return false;
  std::string bytes = EncodeForPrinter(byte, options_.print_encoding);
  // Kept before the spooler is tried, so the bytes stay in Printed() even when Send fails.
  printed_ += bytes;
  return !spooler_ || spooler_->Send(bytes);
}

bool HeadlessPlatform::PrinterProbe() {
  bool ready = PrinterReady() && (!spooler_ || spooler_->Ready());
  // The probe sends through PrinterSend, so the bytes it sends are kept in printed_ too.
  return ProbePrinter(ready, options_.print_encoding,
                      [this](std::uint8_t byte) { return PrinterSend(byte); });
}

// Whether the next read gets F10 at once (the script's next key, the queue
// empty): the one key a page's job does not hold up.
bool HeadlessPlatform::QuitKeyDue() const {
  // The length is given because the key starts with a zero byte, at which a plain literal would
  // end.
  static const std::string kQuit("\0D", 2);
  return !KeysPending() && empty_reads_left_ == 0 && !script_.empty() &&
         script_.front().kind == ScriptItem::Kind::kKey && script_.front().key == kQuit;
}

// Virtual time stands still while the real job finishes (or runs out of
// patience), so that a run's screens do not depend on the job's speed; F10
// due meanwhile is answered as it comes, the job still running.
std::optional<std::string> HeadlessPlatform::PrinterJobOutcome() {
  if (!spooler_) return "";
  for (;;) {
    // The outcome is asked for before the key is looked at, so a finished job wins over a waiting
    // F10. The script does not move in this loop; without F10 due, only the spooler can end it.
    if (std::optional<std::string> outcome = spooler_->JobOutcome()) return outcome;
    if (QuitKeyDue()) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

SystemClock HeadlessPlatform::Now() {
  return AddSeconds(options_.clock, VirtualMicroseconds() / 1'000'000);
}

}  // namespace sss
