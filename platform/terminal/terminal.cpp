/*
 * Runs the text page on a live terminal. ReadKey, WaitForTickChange and Delay send the page first
 * and then wait in Pump; bytes read there go through the key decoder, and Apply turns the
 * resulting events into queued keys or into the mouse state that ReadMouse samples. Ticks, blink
 * phases and deadlines all derive from microseconds since start_. An ending signal or a lost
 * terminal leaves the waiting code as a PowerOff exception, and Finish, which does its work once,
 * gives the terminal back.
 */
#include "platform/terminal/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "platform/printer_port.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/mouse_latch.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_sequences.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/tone_player.h"

namespace sss {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::int64_t kEscapeDelayMs = 30;
// Half a period of the adapter's blink, for --blink=soft.
constexpr std::int64_t kBlinkPhaseMs = 267;
// A tone after this much silence starts a new sound (one bell in bell mode).
constexpr std::int64_t kBellGapTicks = 2;
// Mouse positions are kept in pixels, so x runs from 0 to 639 and y from 0 to 199.
constexpr int kPixelsPerCell = 8;
// The largest value, so std::min against a real deadline picks the real one; WaitForInput tests
// for it to sleep without a timeout.
constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

// Asks the user's locale (the program itself keeps the "C" locale).
bool LocaleIsUtf8() {
  // Copied, because the next setlocale may overwrite the string this call returns.
  std::string previous = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  // Compared before the locale is put back, since that call may invalidate the codeset string.
  bool utf8 = codeset != nullptr &&
              (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8;
}

// xterm's mouse reports, where the entry has mouse keys at all; the Linux
// console's entry names them for gpm, which draws its own pointer.
bool TerminalHasXtermMouse(const TerminfoEntry& entry) {
  // rfind from position 0 can match only at the start, so it is a prefix test.
  return !entry.kmous.empty() && entry.name != "linux" && entry.name.rfind("linux-", 0) != 0;
}

// timegm reads the fields as if they were UTC, so no time zone or summer time enters the count.
// Now turns the count back with gmtime_r; the two must stay a pair.
std::time_t AsSeconds(const SystemClock& clock) {
  std::tm fields{};
  fields.tm_year = clock.year - 1900;
  fields.tm_mon = clock.month - 1;
  fields.tm_mday = clock.day;
  fields.tm_hour = clock.hour;
  fields.tm_min = clock.minute;
  fields.tm_sec = clock.second;
  return timegm(&fields);
}

SystemClock LocalClockNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

enum class SoundMode { kTone, kBell, kOff };

class TerminalPlatform : public Platform {
 public:
  TerminalPlatform(const LaunchOptions& options, const TerminfoEntry& entry);
  ~TerminalPlatform() override { Finish(); }

  void ShowPage() override { Flush(); }
  std::string ReadKey() override;
  std::uint32_t Ticks() override;
  void WaitForTickChange() override;
  void Delay(int units) override;
  bool HasMouse() override { return mouse_; }
  MouseSample ReadMouse() override;
  void SetMousePosition(int x, int y) override;
  void SetPointer(bool shown, PointerRule rule) override;
  void ToneOn(int hertz) override;
  void ToneOff() override;
  bool PrinterSend(std::uint8_t byte) override;
  bool PrinterProbe() override;
  std::optional<std::string> PrinterJobOutcome() override { return printer_->JobOutcome(); }
  SystemClock Now() override;

  void Finish();

 private:
  std::int64_t ElapsedMicroseconds() const;
  std::int64_t NextTickMicroseconds() const;
  static std::int64_t TickStartMicroseconds(std::int64_t tick);
  std::int64_t IdleDeadline() const;
  bool AnyCellBlinks() const;
  void ObserveTicks();
  void Flush();
  TerminalFrame BuildFrame(TerminalSize size) const;
  TerminalSize WaitUntilLargeEnough();
  void TakeInputWhileTooSmall();
  // Takes input until the deadline (microseconds since start, or
  // kNoDeadline); with `until_input`, returns as soon as something arrived.
  void Pump(std::int64_t deadline_us, bool until_input);
  bool WaitForInput(std::int64_t deadline_us);
  // True when the window was resized (the screen must be drawn again).
  bool TakeSignals();
  void ReadInput();
  void Apply(const InputEvent& event);

  // Declared before session_ and writer_: members are built in this order, and both take from it
  // in the constructor.
  std::shared_ptr<const TerminalSequences> sequences_;
  TerminalSession session_;
  ScreenWriter writer_;
  KeyDecoder decoder_;
  std::unique_ptr<PrinterPort> printer_;
  PrintEncoding print_encoding_;
  std::unique_ptr<TonePlayer> tones_;
  // kTone is set only when a tone player was opened, so tones_ is not null in that mode.
  SoundMode sound_ = SoundMode::kOff;
  bool utf8_;
  bool colour_erase_;
  bool soft_blink_;
  bool mouse_;
  SteadyClock::time_point start_ = SteadyClock::now();
  // The last tick passed on through NotifyTick; it may lag behind the clock until ObserveTicks
  // runs.
  std::uint32_t ticks_seen_ = 0;
  // Seconds from the local clock to the one asked for at launch; 0 when neither a date nor a time
  // was given.
  std::time_t clock_offset_ = 0;
  bool finished_ = false;
  // Set by ToneOn and sent behind the picture by the next Flush.
  bool bell_due_ = false;
  bool tone_sounding_ = false;
  // Means something only once ever_sounded_ is true and no tone is sounding.
  std::uint32_t tone_ended_tick_ = 0;
  bool ever_sounded_ = false;
  MouseSample mouse_state_;
  MouseLatch left_latched_;
  MouseLatch right_latched_;
  bool pointer_shown_ = false;
  PointerRule pointer_rule_;
};

TerminalPlatform::TerminalPlatform(const LaunchOptions& options, const TerminfoEntry& entry)
    : sequences_(std::make_shared<const TerminalSequences>(entry)),
      session_(options.mouse && TerminalHasXtermMouse(entry), sequences_->TakeOver(),
               sequences_->GiveBack()),
      writer_(sequences_),
      decoder_(kEscapeDelayMs, entry.keys, entry.kmous),
      printer_(MakePrinter(options.print_command, options.printer_file)),
      print_encoding_(options.print_encoding),
      utf8_(LocaleIsUtf8()),
      colour_erase_(ErasesInBackgroundColour(entry)),
      soft_blink_(options.blink == "soft"),
      mouse_(options.mouse && TerminalHasXtermMouse(entry)) {
  // Over SSH a sound device would be on the remote machine, out of the user's hearing, so "auto"
  // goes to the bell there.
  bool over_ssh = std::getenv("SSH_CONNECTION") != nullptr;
  if (options.sound == "tone" || (options.sound == "auto" && !over_ssh))
    tones_ = TonePlayer::Open();
  // A tone player that cannot be opened falls back to the bell, even when "tone" was asked for.
  if (tones_)
    sound_ = SoundMode::kTone;
  else if (options.sound != "off")
    sound_ = SoundMode::kBell;
  // With a start of 10:00:00 asked for at 14:30:00 local time on the same day the offset is -16200
  // seconds, and the shown clock runs on from there.
  if (options.date || options.time)
    clock_offset_ = AsSeconds(StartingClock(options)) - AsSeconds(LocalClockNow());
}

// The flag is set before the work, so the destructor's call after FinishTerminalPlatform returns
// at once. The session is restored after the last picture has been written, and the ending signal
// is dealt with last, when everything else has been given back.
void TerminalPlatform::Finish() {
  if (finished_) return;
  finished_ = true;
  try {
    // The last picture, unless the window is too small to hold it (waiting
    // for a resize here would hold up the end).
    TerminalSize size = session_.Size();
    bool fits = size.rows >= kScreenRows && size.columns >= kScreenColumns;
    // Asks the session directly instead of the member TakeSignals, so an ending signal skips the
    // picture and does not throw. A PowerOff from Flush itself is swallowed, so that the steps
    // below still run.
    if (session_.Present() && fits && !session_.TakeSignals().ending) Flush();
  } catch (const PowerOff&) {
  }
  tones_.reset();
  printer_->Close();
  session_.Restore();
  session_.EndAsTheEndingSignal();
}

// Measured on the steady clock, so setting the system's time does not disturb ticks or deadlines.
std::int64_t TerminalPlatform::ElapsedMicroseconds() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - start_).count();
}

std::int64_t TerminalPlatform::NextTickMicroseconds() const {
  return TickStartMicroseconds(
      static_cast<std::int64_t>(ElapsedMicroseconds() / kMicrosecondsPerTick) + 1);
}

// Rounded up to the first whole microsecond that divides to this tick. With a tick of 100.5, say,
// tick 1 starts at 101; at 100 the division still gives 0, and a waiter would wake too early.
std::int64_t TerminalPlatform::TickStartMicroseconds(std::int64_t tick) {
  return static_cast<std::int64_t>(std::ceil(static_cast<double>(tick) * kMicrosecondsPerTick));
}

std::uint32_t TerminalPlatform::Ticks() {
  ObserveTicks();
  return ticks_seen_;
}

// Catches up one tick at a time: after a wait that took the clock from tick 10 to 13, NotifyTick
// runs three times. The count is raised before each call, so it already holds the new tick.
void TerminalPlatform::ObserveTicks() {
  auto now = static_cast<std::uint32_t>(ElapsedMicroseconds() / kMicrosecondsPerTick);
  while (ticks_seen_ != now) {
    ++ticks_seen_;
    NotifyTick();
  }
}

// The first pump takes what has already arrived without sleeping; the second sleeps only if no key
// is queued. That one also ends on a mouse report, a resize or its deadline, so there may be no
// key when PopKey is called.
std::string TerminalPlatform::ReadKey() {
  Flush();
  Pump(0, true);
  if (!KeysPending()) Pump(IdleDeadline(), true);
  ObserveTicks();
  return PopKey();
}

// How long an empty read may sleep: until input, unless something shown or
// waited for changes with time, and then until the first such change is due.
// A held mouse button keeps the tick, as the old machine's polling loops saw
// a held button again at every turn.
std::int64_t TerminalPlatform::IdleDeadline() const {
  if (mouse_state_.left || mouse_state_.right) return NextTickMicroseconds();
  std::int64_t deadline = kNoDeadline;
  // The change is counted from ticks_seen_, which can lag. With 10 seen and 3 to go the deadline
  // is the start of tick 13, but if the clock is already in tick 15 it is the start of tick 16.
  if (int ticks = TicksToTimedChange(); ticks > 0)
    deadline = std::max(NextTickMicroseconds(), TickStartMicroseconds(ticks_seen_ + ticks));
  if (soft_blink_ && AnyCellBlinks()) {
    // At 300 ms the phase is 300 / 267 = 1, so the next change is due at 2 * 267 = 534 ms, just
    // when the parity tested in BuildFrame turns.
    std::int64_t phase = ElapsedMicroseconds() / 1000 / kBlinkPhaseMs + 1;
    deadline = std::min(deadline, phase * kBlinkPhaseMs * 1000);
  }
  return deadline;
}

bool TerminalPlatform::AnyCellBlinks() const {
  return std::any_of(Page().begin(), Page().end(),
                     [](const ScreenCell& cell) { return (cell.attr & 0x80) != 0; });
}

// Waits for the first tick to begin after the flush. Keys and mouse reports that come meanwhile
// are taken in but do not end the wait.
void TerminalPlatform::WaitForTickChange() {
  Flush();
  Pump(NextTickMicroseconds(), false);
  ObserveTicks();
}

void TerminalPlatform::Delay(int units) {
  if (units <= 0) return;
  Flush();
  auto length = static_cast<std::int64_t>(units * (kMicrosecondsPerTick / kUnitsPerTick));
  Pump(ElapsedMicroseconds() + length, false);
  ObserveTicks();
}

// Takes in at most one read's worth of input without sleeping. The latches work on a copy, so
// mouse_state_ keeps the buttons as reported.
MouseSample TerminalPlatform::ReadMouse() {
  Pump(0, true);
  MouseSample sample = mouse_state_;
  const std::int64_t now_us = ElapsedMicroseconds();
  left_latched_.Apply(sample.left, sample, now_us);
  right_latched_.Apply(sample.right, sample, now_us);
  return sample;
}

// Holds only until the next mouse report, which overwrites the position in Apply.
void TerminalPlatform::SetMousePosition(int x, int y) {
  mouse_state_.x = std::clamp(x, 0, kScreenColumns * kPixelsPerCell - 1);
  mouse_state_.y = std::clamp(y, 0, kScreenRows * kPixelsPerCell - 1);
}

void TerminalPlatform::SetPointer(bool shown, PointerRule rule) {
  pointer_shown_ = shown;
  pointer_rule_ = rule;
}

// In bell mode tones close together count as one sound. After a tone that ended at tick 100, one
// starting at 101 stays silent and one starting at 102 rings.
void TerminalPlatform::ToneOn(int hertz) {
  if (sound_ == SoundMode::kTone) tones_->Start(hertz);
  if (sound_ == SoundMode::kBell && !tone_sounding_ &&
      (!ever_sounded_ || Ticks() - tone_ended_tick_ >= kBellGapTicks))
    bell_due_ = true;
  tone_sounding_ = true;
  ever_sounded_ = true;
}

void TerminalPlatform::ToneOff() {
  if (sound_ == SoundMode::kTone) tones_->Stop();
  // Only the end of a sounding tone is noted; otherwise repeated calls would keep moving the tick
  // forward and a later bell could be missed.
  if (tone_sounding_) tone_ended_tick_ = Ticks();
  tone_sounding_ = false;
}

bool TerminalPlatform::PrinterSend(std::uint8_t byte) {
  return printer_->Send(EncodeForPrinter(byte, print_encoding_));
}

bool TerminalPlatform::PrinterProbe() {
  return ProbePrinter(printer_->Ready(), print_encoding_,
                      [this](std::uint8_t byte) { return PrinterSend(byte); });
}

SystemClock TerminalPlatform::Now() {
  std::time_t shifted = AsSeconds(LocalClockNow()) + clock_offset_;
  std::tm fields{};
  gmtime_r(&shifted, &fields);
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
          fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

// Works on a copy of the page, so the blink and the pointer never alter the program's own cells.
TerminalFrame TerminalPlatform::BuildFrame(TerminalSize size) const {
  TerminalFrame frame;
  frame.cells = Page();
  frame.cursor = Cursor();
  frame.utf8 = utf8_;
  frame.terminal_blink = !soft_blink_;
  frame.colour_erase = colour_erase_;
  // A size of 0 rows means unknown; the frame then keeps its default of the page's own size.
  if (size.rows > 0) {
    frame.rows = size.rows;
    frame.columns = size.columns;
  }
  // Odd phases hide the blinking characters, for example from 267 to 533 ms. The attribute stays,
  // so the background remains.
  if (soft_blink_ && (ElapsedMicroseconds() / 1000 / kBlinkPhaseMs) % 2 == 1) {
    for (ScreenCell& cell : frame.cells)
      if (cell.attr & 0x80) cell.ch = ' ';
  }
  if (pointer_shown_ && mouse_) {
    int row = std::clamp(mouse_state_.y / kPixelsPerCell, 0, kScreenRows - 1);
    int column = std::clamp(mouse_state_.x / kPixelsPerCell, 0, kScreenColumns - 1);
    ScreenCell& cell = frame.cells[row * kScreenColumns + column];
    cell.attr = PointerAttr(cell.attr, pointer_rule_);
  }
  return frame;
}

// The frame is built after the wait for size, because input taken during that wait may have moved
// the mouse.
void TerminalPlatform::Flush() {
  if (!session_.Present()) return;
  const TerminalSize size = WaitUntilLargeEnough();
  std::string bytes = writer_.Update(BuildFrame(size));
  if (bell_due_) bytes += '\a';
  bell_due_ = false;
  session_.Write(bytes);
}

// The program's screens need the whole 80 x 25: below that a plain message
// stands in until the window is made large enough. Answers the size then.
TerminalSize TerminalPlatform::WaitUntilLargeEnough() {
  TerminalSize size = session_.Size();
  // An unknown size is taken as large enough, as there is nothing to wait for.
  if (size.rows == 0 || (size.rows >= kScreenRows && size.columns >= kScreenColumns)) return size;
  const TerminalSequences& terminal = *sequences_;
  const std::string line_end = std::string(terminal.Return()) + std::string(terminal.LineFeed());
  std::string message =
      std::string(terminal.PlainPen()) +
      std::string(terminal.Clear().empty() ? terminal.Address(0, 0) : terminal.Clear()) +
      "Please make" + line_end + "the window" + line_end + "at least" + line_end + "80 x 25" +
      line_end + "(now " + std::to_string(size.columns) + " x " + std::to_string(size.rows) + ")";
  session_.Write(message);
  // The message has overwritten the picture, so the writer's memory of it no longer holds.
  writer_.Forget();
  while (session_.Present()) {
    pollfd fds[2] = {{session_.InputFd(), POLLIN, 0}, {session_.WakeFd(), POLLIN, 0}};
    // Sleeps without limit. The result is not needed: after an interrupted poll revents is 0, and
    // the size is checked anyway.
    poll(fds, 2, -1);
    TakeSignals();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) TakeInputWhileTooSmall();
    TerminalSize now = session_.Size();
    if (now.rows >= kScreenRows && now.columns >= kScreenColumns) return now;
    // Still too small but changed: starting again prints the message with the new numbers.
    if (now.rows != size.rows || now.columns != size.columns) return WaitUntilLargeEnough();
  }
  return size;
}

// F10 (or Alt+0) still quits while no screen can be shown: the run ends as
// when the machine is switched off, which writes nothing unsaved. Other
// input waits for the screen.
void TerminalPlatform::TakeInputWhileTooSmall() {
  // The length is given because the key begins with a NUL, at which a plain C string would end.
  static const std::string kQuitKey("\0D", 2);  // F10, scan 68
  ReadInput();
  for (const InputEvent& event : decoder_.TakeEvents()) {
    if (!event.is_mouse && event.key == kQuitKey) throw PowerOff{0};
    Apply(event);
  }
}

// Loops because one wait may end early for a pending Esc or a signal. A deadline of 0 has already
// passed, so it gives exactly one pass without sleep.
void TerminalPlatform::Pump(std::int64_t deadline_us, bool until_input) {
  for (;;) {
    bool arrived = WaitForInput(deadline_us);
    if (arrived && until_input) return;
    if (ElapsedMicroseconds() >= deadline_us) return;
  }
}

// One wait for the terminal, a signal, an Esc settling or the deadline;
// true when a key or a mouse report arrived or the window was resized.
bool TerminalPlatform::WaitForInput(std::int64_t deadline_us) {
  std::int64_t now_us = ElapsedMicroseconds();
  std::int64_t wait_us = std::max<std::int64_t>(0, deadline_us - now_us);
  // The decoder's deadline is in milliseconds on the same clock, and the earlier of the two wins.
  // At 100000 us, with a deadline of 500000 and an Esc due at 120 ms, the wait is 20000 us.
  if (std::int64_t esc_ms = decoder_.Deadline(); esc_ms >= 0)
    wait_us = std::clamp<std::int64_t>(esc_ms * 1000 - now_us, 0, wait_us);
  pollfd fds[2] = {{session_.InputFd(), POLLIN, 0}, {session_.WakeFd(), POLLIN, 0}};
  timespec timeout{static_cast<time_t>(wait_us / 1'000'000),
                   static_cast<long>(wait_us % 1'000'000) * 1000};
  // A pending Esc needs a timeout even when the caller has no deadline, or it would not settle
  // until more input came.
  bool forever = deadline_us == kNoDeadline && decoder_.Deadline() < 0;
  int ready = ppoll(fds, 2, forever ? nullptr : &timeout, nullptr);
  bool arrived = false;
  // Signals go first, so an ending signal throws before any more input is read. A hang-up counts
  // as readable, and ReadInput then finds the terminal gone.
  if (ready > 0 && (fds[1].revents & POLLIN)) arrived = TakeSignals();
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) ReadInput();
  // Runs after the read, so bytes that have just arrived can still complete a sequence begun by
  // Esc.
  decoder_.Expire(ElapsedMicroseconds() / 1000);
  for (const InputEvent& event : decoder_.TakeEvents()) {
    Apply(event);
    arrived = true;
  }
  return arrived;
}

// An ending signal switches the machine off: the data files keep what the
// program last committed.
bool TerminalPlatform::TakeSignals() {
  TerminalSession::Signals signals = session_.TakeSignals();
  if (signals.resized) writer_.Forget();
  // The shell's convention for a run ended by a signal: signal 15 gives 143.
  if (signals.ending) throw PowerOff{128 + signals.ending};
  return signals.resized;
}

void TerminalPlatform::ReadInput() {
  // Longer input stays in the kernel, and the next poll reports it again.
  char bytes[256];
  ssize_t got = read(session_.InputFd(), bytes, sizeof bytes);
  if (got > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(got)),
                  ElapsedMicroseconds() / 1000);
    return;
  }
  if (got < 0 && errno == EINTR) return;
  // Reached at end of file or on a read error other than an interruption.
  throw PowerOff{129};  // the terminal is gone
}

void TerminalPlatform::Apply(const InputEvent& event) {
  if (!event.is_mouse) {
    QueueKey(event.key);
    return;
  }
  if (!mouse_) return;
  using Action = MouseReport::Action;
  using Button = MouseReport::Button;
  const MouseReport& report = event.mouse;
  // Reports count cells from 1, and the pixel is the cell's left edge: column 80 becomes 79 * 8 =
  // 632.
  mouse_state_.x = (std::clamp(report.column, 1, kScreenColumns) - 1) * kPixelsPerCell;
  mouse_state_.y = (std::clamp(report.row, 1, kScreenRows) - 1) * kPixelsPerCell;
  bool none = report.button == Button::kNone;
  // A click pressed and released between two ReadMouse calls would leave no trace in mouse_state_,
  // so the latch is told of the press too.
  if (report.action == Action::kPress) {
    const std::int64_t now_us = ElapsedMicroseconds();
    if (report.button == Button::kLeft) {
      mouse_state_.left = true;
      left_latched_.Press(mouse_state_.x, mouse_state_.y, now_us);
    }
    if (report.button == Button::kRight) {
      mouse_state_.right = true;
      right_latched_.Press(mouse_state_.x, mouse_state_.y, now_us);
    }
  } else if (report.action == Action::kRelease) {
    if (none || report.button == Button::kLeft) mouse_state_.left = false;
    if (none || report.button == Button::kRight) mouse_state_.right = false;
  } else {
    // Motion reports carry the buttons held, which mends a lost release.
    mouse_state_.left = report.button == Button::kLeft;
    // A motion report names a single button, so moving with one held clears the other.
    mouse_state_.right = report.button == Button::kRight;
  }
}

}  // namespace

std::unique_ptr<Platform> CreateTerminalPlatform(const LaunchOptions& options) {
  // TERM's entry (refused when it cannot address the cursor), read before
  // the terminal is taken over.
  return std::make_unique<TerminalPlatform>(options, ReadTerminfo(std::getenv("TERM")));
}

// A platform of another kind is left alone. The object stays alive, and its destructor's own
// Finish then does nothing.
void FinishTerminalPlatform(Platform& platform) {
  if (auto* terminal = dynamic_cast<TerminalPlatform*>(&platform)) terminal->Finish();
}

}  // namespace sss
