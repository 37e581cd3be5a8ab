#pragma once
// The machine the program runs on: the text page, cursor, keyboard queue,
// mouse, timer tick, speaker, printer, clock and command line. The screen kit
// is the only user; sections never see this header's back ends.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sss {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr int kScreenCells = kScreenRows * kScreenColumns;

// One character cell: a code-page-437 byte and its attribute
// (foreground + 16 * background, bit 7 blink).
struct ScreenCell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  bool operator==(const ScreenCell&) const = default;
};

// Cell (row r, column c), both from 1, is page[80 * (r - 1) + (c - 1)].
using ScreenPage = std::array<ScreenCell, kScreenCells>;

struct CursorState {
  int row = 1;     // 1..25
  int column = 1;  // 1..80
  bool visible = true;
  bool block = false;  // full block instead of the underline
};

// The pointer as a change of the cell's colours, as the mouse driver drew it:
// kKeepColour, kInvertColour, or 0..15 (foreground) / 0..7 (background) sets
// it.
inline constexpr int kKeepColour = -1;
inline constexpr int kInvertColour = -2;
struct PointerRule {
  int foreground = kInvertColour;
  int background = kInvertColour;
};

// Mouse position in the 640 x 200 virtual pixels (8 x 8 per cell).
struct MouseSample {
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
};

// Calendar date and time of day as the system reports them.
struct SystemClock {
  int year = 1992;
  int month = 9;
  int day = 6;
  int hour = 12;
  int minute = 0;
  int second = 0;
};

// Thrown out of a keyboard read or a wait when the machine is switched off:
// the headless key script is used up, or the terminal has gone (hang-up) or
// was told to end (SIGINT, SIGTERM; exitCode 128 + the signal). It unwinds
// to the program's entry without running the shutdown and without any
// further write to the data files.
struct PowerOff {
  int exitCode = 0;
};

// The system tick: 18.2 per second, one tick = 54 "units" of about 1.017 ms
// (the timing unit of the music language).
constexpr int kUnitsPerTick = 54;
constexpr double kMicrosecondsPerTick = 1'000'000.0 / 18.2;

constexpr std::size_t kKeyQueueCapacity = 15;

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Text page and cursor: plain data; the back end shows them. ---
  ScreenPage& Page() { return page_; }
  const ScreenPage& Page() const { return page_; }
  CursorState& Cursor() { return cursor_; }
  const CursorState& Cursor() const { return cursor_; }
  // Sends the page out now. The back ends show it by themselves whenever the
  // program reads a key or waits; this is for work that takes a while
  // without either (loading the season files).
  virtual void ShowPage() = 0;

  // --- Keyboard queue of key strings: one character, or character 0 and a
  // scan code. Holds at most 15 keys; a key arriving to a full queue is lost.
  // Reads one pending key without waiting ("" when none). The screen is
  // brought up to date first; when the queue is empty the back end may sleep
  // until input arrives (a key, the mouse, a resize), and while anything is
  // timed (see TicksToTimedChange) no longer than until that change is due.
  virtual std::string ReadKey() = 0;
  void DiscardKeys() { keys_.clear(); }
  void ReplaceKeys(const std::vector<std::string>& keys);
  // Puts keys read early back in front of those still queued, in order.
  void PutKeysBack(const std::vector<std::string>& keys);

  // --- Time. ---
  // Ticks counted since start; only compared for change.
  virtual std::uint32_t Ticks() = 0;
  // Brings the screen up to date and sleeps until the tick count changes
  // (input arriving meanwhile is queued).
  virtual void WaitForTickChange() = 0;
  // Sleeps for the given number of 1/54-tick units (music timing).
  virtual void Delay(int units) = 0;
  // Called once for every tick change the platform observes, on the
  // program's own thread (drives the on-screen clock). `ticks_to_change`,
  // when given, tells how many ticks after the last one handled the handler
  // next changes anything; without it the handler may change something at
  // every tick.
  void SetTickHandler(std::function<void()> handler, std::function<int()> ticks_to_change = {}) {
    tick_handler_ = std::move(handler);
    ticks_to_change_ = std::move(ticks_to_change);
  }
  // How many ticks after the last one handled something timed changes (the
  // tick handler's next change, 1 while a timed wait polls); 0 when nothing
  // is timed, so that an idle read may sleep until input.
  int TicksToTimedChange() const;
  // Set while the program polls for keys in a wait that ends by time (the
  // printer dialog's patience), so that the polling reads keep waking.
  void SetTimedWait(bool running) { timed_wait_ = running; }

  // --- Mouse. ---
  virtual bool HasMouse() = 0;
  // The pointer position and button state at this moment (a press that came
  // and went since the last reading reports the button down once).
  virtual MouseSample ReadMouse() = 0;
  virtual void SetMousePosition(int x, int y) = 0;
  // The pointer is drawn over the page (not into it) while shown.
  virtual void SetPointer(bool shown, PointerRule rule) = 0;

  // --- Speaker: a square wave at the frequency until switched off. ---
  virtual void ToneOn(int hertz) = 0;
  virtual void ToneOff() = 0;

  // --- Printer on the first port: sends one byte; true when the status
  // afterwards is good (selected, no paper-out, no error, no time-out).
  virtual bool PrinterSend(std::uint8_t byte) = 0;
  // The ready probe: true when the printer can take a page.
  virtual bool PrinterProbe() = 0;
  // How the job of the last page ended: nullopt while it still runs, "" when
  // it printed, else one line naming the command and what went wrong.
  virtual std::optional<std::string> PrinterJobOutcome() = 0;

  // --- Date and time of day. ---
  virtual SystemClock Now() = 0;

  // --- The command-line arguments after the program name, joined by one
  // blank (what the program sees as its command tail).
  const std::string& CommandTail() const { return command_tail_; }
  void SetCommandTail(std::string tail) { command_tail_ = std::move(tail); }

 protected:
  void QueueKey(std::string key);
  bool KeysPending() const { return !keys_.empty(); }
  std::string PopKey();
  void NotifyTick() {
    if (tick_handler_) tick_handler_();
  }

 private:
  ScreenPage page_{};
  CursorState cursor_{};
  std::deque<std::string> keys_;
  std::function<void()> tick_handler_;
  std::function<int()> ticks_to_change_;
  bool timed_wait_ = false;
  std::string command_tail_;
};

// Disk probes, the same on every back end. Neither lets a failure reach the
// user: both answer false. The write probe tries the folder of `probe_path`
// and leaves nothing behind, even when killed: an unnamed file, or where the
// file system has none a file named by `fallback_pattern` (for mkstemp) in
// that folder, a name the caller clears when a run killed part-way left it.
bool FileExistsInFolder(const std::string& name);
bool FolderWritable(const std::string& probe_path, const std::string& fallback_pattern);

}  // namespace sss
