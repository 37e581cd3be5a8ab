/*
 * Paints the opening screen in stages, with waits between them, and leaves it standing with a
 * loading note for the caller's file checks and loading. The command tail affects only the sound:
 * the drawing and the waits are the same either way.
 */
#include "shell/title.h"

#include <cctype>
#include <string>

#include "screen/kit.h"

namespace sss {
namespace {

// Two blanks on each side of the name, its mark and the year: 31 cells.
constexpr std::string_view kTitleLine = "  Sunday Spread Sage  ■  1992  ";
constexpr std::string_view kNoticeLine =
    " Sunday Spread Sage - the 1992 season against the point spread.   F10 quits.";

struct TuneNote {
  int hertz;
  int ticks;
};
constexpr TuneNote kOpeningTune[] = {{400, 4}, {470, 4}, {600, 4}, {700, 8}, {600, 5}, {700, 10}};

void DrawTitleBox() {
  Color(colours::kBlueScreen);
  ClearScreen();
  Color(colours::kTitleBox);
  PrintAttrAt(3, 26, kTitleLine, colours::kMenuWindow);
  // The frame's columns 25 and 57 just enclose the 31 cells printed from column 26, so a title of
  // another length needs the box and shadows moved too.
  DrawBox(2, 25, 4, 57, BoxStyle::Single, colours::kMenuWindow);
  FillWindow(3, 58, 4, 59, colours::kShadow);
  FillWindow(5, 27, 5, 59, colours::kShadow);
}

void DrawNoticeLine() {
  FillWindow(25, 1, 25, 80, colours::kTitleNotice);
  PrintAttrAt(25, 1, kNoticeLine, colours::kTitleNotice);
}

void PlayOpeningTune() {
  for (const TuneNote& note : kOpeningTune) Tone(note.hertz, note.ticks);
}

void DrawLastFinal() {
  DrawBox(17, 7, 22, 34, BoxStyle::Double, colours::kKeyCap);
  FillWindow(18, 8, 21, 33, colours::kKeyCap);
  FillWindow(18, 35, 22, 36, colours::kShadow);
  FillWindow(23, 9, 23, 36, colours::kShadow);
  PrintAttrAt(18, 13, "SUPER BOWL XXVI", colours::kKeyCap);
  // Drawn after the box because its end pieces replace the frame's sides in columns 7 and 34.
  PrintAttrAt(19, 7, "╟──────────────────────────╢", colours::kKeyCap);
  PrintAttrAt(20, 9, "Buffalo Bills         24", colours::kKeyCap);
  PrintAttrAt(21, 9, "Washington Redskins   37", colours::kKeyCap);
}

}  // namespace

// True when the tail ends in /S in either case: "/replay /s" is silent, but "/s " with a trailing
// blank is not.
bool SilentStart(std::string_view command_tail) {
  std::string upper;
  for (char c : command_tail)
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t first = upper.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  upper.erase(0, first);
  // The size test comes first, since size() - 2 would wrap around on a single character and
  // compare would throw.
  return upper.size() >= 2 && upper.compare(upper.size() - 2, 2, "/S") == 0;
}

void ShowTitleScreen(std::string_view command_tail) {
  DrawTitleBox();
  DrawNoticeLine();
  if (!SilentStart(command_tail)) PlayOpeningTune();
  WaitTicks(90);
  DrawLastFinal();
  WaitTicks(18);
  PrintAttrAt(20, 50, "Loading Data...", colours::kBlueScreen);
  Color(colours::kPlain);
  // Drops keys typed during the title so that they cannot answer a later prompt.
  FlushKeyboard();
}

}  // namespace sss
