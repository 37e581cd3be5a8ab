#include "screen/printing.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "screen/quit.h"
#include "screen/services.h"

namespace sss {
namespace {

constexpr TextAttr kDialogAttr = colours::kAlert;
constexpr TextAttr kBlinkingDialogAttr = colours::kBlinkingAlert;
constexpr TextAttr kShadowAttr = colours::kSeeThroughShadow;
// The dialog keeps testing the printer for 8 seconds of ticks before it
// asks; counting ticks keeps virtual time virtual.
constexpr std::uint32_t kPatienceTicks = 146;

// A failed print job's line stays about four seconds.
constexpr int kTroubleTicks = 73;

constexpr std::uint8_t kSpace = ' ';
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;

bool Send(std::uint8_t byte) { return ScreenPlatform().PrinterSend(byte); }

void SendLineEnd() {
  Send(kCarriageReturn);
  Send(kLineFeed);
}

// The control characters would move the print head: they go out as spaces.
std::uint8_t PrintableByte(std::uint8_t ch) { return ch < 32 ? kSpace : ch; }

void EmptyLines(int count) {
  for (int i = 0; i < count; ++i) PrinterLine("");
}

void StarRules() {
  const std::string stars(60, '*');
  PrinterLine(stars);
  PrinterLine("");
  PrinterLine(stars);
}

// --- The not-ready dialog, for row offset m. ---

struct GrowingStep {
  int fill_left, fill_right, box_left, box_right;
};

constexpr GrowingStep kGrowingSteps[] = {
    {57, 59, 56, 60},
    {53, 63, 52, 64},
    {49, 68, 48, 69},
    {44, 73, 43, 74},
};

void OpenNotReadyDialog(int m) {
  for (const GrowingStep& step : kGrowingSteps) {
    FillWindow(22 + m, step.fill_left, 22 + m, step.fill_right, kDialogAttr);
    DrawBox(21 + m, step.box_left, 23 + m, step.box_right, BoxStyle::Double, kDialogAttr);
    WaitTicks(1);
  }
  PlayString("MFT250L64o0A");
  DrawBox(21 + m, 43, 23 + m, 74, BoxStyle::Double, kDialogAttr);
  SetAttr(22 + m, 75, 23 + m, 76, kShadowAttr);
  SetAttr(24 + m, 45, 24 + m, 76, kShadowAttr);
  Locate(22 + m, 47);
  ShowCursor(false);
  PrintAttr("  Printer Not Ready...  ", kBlinkingDialogAttr);
  MouseShow();
}

void DialogMessage(int row, int column, std::string_view text) {
  MouseHide();
  PrintAttrAt(row, column, text, kDialogAttr);
  MouseShow();
}

// A spooler job that failed, or still ran when its patience was over, must
// not pass for a printed page: one line on the bottom row says so, then the
// screen comes back.
void ReportJobTrouble(const std::string& trouble) {
  if (trouble.empty()) return;
  const SavedRegion under_line = SaveRegion(kScreenRows, 1, kScreenRows, kScreenColumns);
  // The last row: a longer text ends at the screen's last cell.
  FillWindow(kScreenRows, 1, kScreenRows, kScreenColumns, kDialogAttr);
  PrintAttrAt(kScreenRows, 1, " Not printed: " + trouble, kDialogAttr);
  WaitTicks(kTroubleTicks);
  RestoreRegion(under_line);
}

enum class WaitOutcome { Ready, TimedOut, Cancelled };

// Marks the dialog's polling as timed for as long as it runs.
class TimedWait {
 public:
  TimedWait() { ScreenPlatform().SetTimedWait(true); }
  ~TimedWait() { ScreenPlatform().SetTimedWait(false); }
  TimedWait(const TimedWait&) = delete;
  TimedWait& operator=(const TimedWait&) = delete;
};

// How the page's job ended; a slow spooler is waited for (within its
// patience) with the printing message still showing. F10 does not wait for
// it: the quit path ends the job as at every end. Other keys typed meanwhile
// are kept for after.
std::string WaitForJobOutcome() {
  TimedWait timed;
  std::vector<std::string> typed;
  for (;;) {
    if (std::optional<std::string> outcome = ScreenPlatform().PrinterJobOutcome()) {
      ScreenPlatform().PutKeysBack(typed);
      return *outcome;
    }
    const KeyString key = ReadKeyOrQuitKey();
    if (key == kQuitKey)
      QuitPath();
    else if (!key.empty() && typed.size() < kKeyQueueCapacity)
      typed.push_back(key);
  }
}

WaitOutcome WaitForReadyPrinter(std::uint32_t start) {
  TimedWait timed;
  for (;;) {
    if (ReadKeyOrQuitKey() == kEscKey) return WaitOutcome::Cancelled;
    if (ScreenPlatform().Ticks() - start >= kPatienceTicks) return WaitOutcome::TimedOut;
    if (PrinterReady()) return WaitOutcome::Ready;
  }
}

// True to try again (Enter), false to cancel (Esc).
bool AskRetry(int m) {
  DialogMessage(22 + m, 46, "(Esc = Abort  ◄─┘ = Print)");
  for (;;) {
    KeyString key = ReadKeyOrQuitKey();
    if (key == kEscKey) return false;
    if (key == kEnterKey) return true;
  }
}

void ShowCancelled(int m) {
  DialogMessage(22 + m, 45, "     Print Cancelled...    ");
  WaitTicks(10);
  MouseShow();
}

}  // namespace

bool PrinterReady() { return ScreenPlatform().PrinterProbe(); }

void PrintScreen() {
  const ScreenPage& page = ScreenPlatform().Page();
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      if (!Send(PrintableByte(page[row * kScreenColumns + column].ch))) return;
    }
    SendLineEnd();
  }
}

void PrinterLine(std::string_view text) {
  for (char ch : ToCp437(text)) Send(static_cast<std::uint8_t>(ch));
  SendLineEnd();
}

bool WaitForPrinter(int row_offset) {
  const int m = row_offset;
  for (;;) {
    if (PrinterReady()) return true;
    MouseHide();
    const SavedRegion under_dialog = SaveRegion(21 + m, 43, 24 + m, 76);
    std::uint32_t start = ScreenPlatform().Ticks();
    OpenNotReadyDialog(m);
    WaitOutcome outcome = WaitForReadyPrinter(start);
    if (outcome == WaitOutcome::TimedOut && AskRetry(m)) {
      RestoreRegion(under_dialog);
      continue;
    }
    if (outcome != WaitOutcome::Ready) ShowCancelled(m);
    RestoreRegion(under_dialog);
    return outcome == WaitOutcome::Ready;
  }
}

void PrintCurrentScreen(int row_offset) {
  const int m = row_offset;
  MouseHide();
  // The button bar is left off the paper.
  if (m == 1) FillWindow(23, 3, 25, 89, colours::kBlank);
  EmptyLines(8);
  StarRules();
  EmptyLines(7);
  PrintScreen();
  Locate(22 + 2 * m, 47);
  Color(colours::kBlinkingText);
  Print("  Printing The Screen...  ");
  Color(colours::kPlain);
  EmptyLines(7);
  StarRules();
  PrinterLine("\f");
  WaitTicks(36);
  const std::string trouble = WaitForJobOutcome();
  FillWindow(22 + 2 * m, 47, 22 + 2 * m, 73, KeepAttr);
  ReportJobTrouble(trouble);
  MouseShow();
}

bool PrintWhenReady(int dialog_offset, int print_offset) {
  if (!WaitForPrinter(dialog_offset)) return false;
  PrintCurrentScreen(print_offset);
  return true;
}

}  // namespace sss
