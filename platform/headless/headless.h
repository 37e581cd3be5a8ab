#pragma once
// The machine on virtual time, for tests and automation: keys and mouse from
// a key script, the screen, sounds and printed bytes kept for inspection.
// A wait returns at once and advances the tick count; an empty keyboard read
// advances it by one tick. Script keys enter the queue one at a time, only
// when the program reads an empty queue (that read returns the key and no
// tick passes). A mouse token is taken by a read of the empty queue, which
// returns "" like any empty read. When the script is used up and the program
// reads an empty queue, the read throws PowerOff{0}.
//
// Script tokens (white space between tokens ignored): characters stand for
// themselves; <Enter> <Esc> <Tab> <BS> <Space> <Lt> <Up> <Down> <Left>
// <Right> <F1>..<F10>; <Click R C> <RClick R C> (pointer to row R, column C,
// the button down for the next reading of the mouse, then up); <Move R C>;
// <Wait N> (N empty keyboard reads). Token names may be in any case;
// characters outside ASCII stand for their code-page-437 look-alikes.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/frame_file.h"
#include "platform/platform.h"
#include "platform/printer_port.h"

namespace sss {

class HeadlessPlatform : public Platform {
 public:
  struct Options {
    bool mouse = true;
    SystemClock clock;  // the date and time of day at tick 0
    PrintEncoding print_encoding = PrintEncoding::kUtf8;
    std::string print_command;  // each page also goes to this spooler, a real job
  };
  struct Note {
    int hertz = 0;
    double ticks = 0;  // may be fractional (music timing)
  };

  explicit HeadlessPlatform(Options options);

  // Throws LaunchError naming the position of the first bad token.
  void LoadScript(std::string_view script);

  // The printer: ready from the start (default), ready from a given tick on,
  // or never ready.
  void SetPrinterReadyFromTick(std::uint32_t tick);
  void SetPrinterNeverReady();
  const std::string& Printed() const { return printed_; }

  // Keeps every frame presented from now on (each keyboard read, wait and
  // ShowPage, where a terminal would be brought up to date).
  void RecordFrames() { recording_frames_ = true; }
  const std::string& FramesText() const { return frames_.Text(); }

  const std::vector<Note>& Notes() const { return notes_; }
  // One line per note: "659 1"; ticks with up to 3 decimals ("110 0.241").
  std::string SoundLog() const;
  std::string ScreenText() const;  // 25 lines of 80 characters, UTF-8
  std::string AttrText() const;    // 25 lines of 80 two-digit hex attributes
  bool PointerShown() const { return pointer_shown_; }
  std::uint64_t VirtualMicroseconds() const;

  void ShowPage() override { Present(); }
  std::string ReadKey() override;
  std::uint32_t Ticks() override;
  void WaitForTickChange() override;
  void Delay(int units) override;
  bool HasMouse() override { return options_.mouse; }
  MouseSample ReadMouse() override;
  void SetMousePosition(int x, int y) override;
  void SetPointer(bool shown, PointerRule rule) override;
  void ToneOn(int hertz) override;
  void ToneOff() override;
  bool PrinterSend(std::uint8_t byte) override;
  bool PrinterProbe() override;
  std::optional<std::string> PrinterJobOutcome() override;
  SystemClock Now() override;

 private:
  struct ScriptItem {
    enum class Kind { kKey, kMove, kClick, kRightClick, kWait } kind = Kind::kKey;
    std::string key;
    int row = 1;
    int column = 1;
    int count = 0;
  };
  static std::deque<ScriptItem> ParseScript(std::string_view script);
  std::string ReadScriptKey();
  bool QuitKeyDue() const;
  void TakeMouseItem(const ScriptItem& item);
  void AdvanceUnits(std::uint64_t units);
  void EndNote();
  bool PrinterReady();
  void Present();

  Options options_;
  std::deque<ScriptItem> script_;
  int empty_reads_left_ = 0;
  std::uint64_t units_ = 0;  // virtual time in 1/54 tick
  MouseSample mouse_;
  bool left_latched_ = false;
  bool right_latched_ = false;
  bool printer_never_ready_ = false;
  std::uint32_t printer_ready_tick_ = 0;
  int tone_hertz_ = 0;  // 0: silent
  std::uint64_t tone_start_units_ = 0;
  std::string printed_;
  std::unique_ptr<PrinterPort> spooler_;
  std::vector<Note> notes_;
  bool pointer_shown_ = false;
  PointerRule pointer_rule_;
  bool recording_frames_ = false;
  FrameRecorder frames_;
};

}  // namespace sss
