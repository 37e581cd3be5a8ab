/*
 * Asks questions in boxes over a screen: a Yes/No choice, and a number typed by keyboard or
 * on-screen keypad. Both waiting loops take a key, let a mouse hit replace it, then act on it, so
 * a click and a key press follow the same path. The Yes/No boxes are loaded into DialogTable and
 * the keypad's keys into MainTable, so DrawKeypad has to run before KeypadEntry can recognise
 * clicks. SaveKeypadArea has to be called before DrawKeypad, while the cells still hold what was
 * under the keypad.
 */
#include "screen/dialogs.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "screen/buttons.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "screen/quit.h"
#include "screen/services.h"
#include "screen/unsaved_work.h"

namespace sss {
namespace {

// --- The Yes/No selector: two lines inside a double box. ---

constexpr int kYesRow = 19;
constexpr int kNoRow = 21;
// Columns 37 to 42 are the six cells of a label such as "  YES ", and they also bound the click
// boxes and the highlight. Change the label width and these columns together.
constexpr int kLineColumn = 37;
constexpr int kLineLastColumn = 42;
constexpr TextAttr kSelectedAttr = colours::kKeyCap;
constexpr TextAttr kPlainAttr = colours::kPlain;

void DrawYesNoFrame() {
  DrawBox(18, 36, 22, 43, BoxStyle::Double, colours::kYesNoFrame);
  PrintAttrAt(20, 36, "╠══════╣", colours::kYesNoFrame);
  PrintAttrAt(24, 24, "Use (↑ ↓) To Change  Yes / No", colours::kHint);
  PrintAttrAt(25, 24, "      ( ◄─┘ ) To Select", colours::kHint);
}

void ShowYesNoSelection(bool yes) {
  PrintAttrAt(kYesRow, kLineColumn, "  YES ", yes ? kSelectedAttr : kPlainAttr);
  PrintAttrAt(kNoRow, kLineColumn, "  NO  ", yes ? kPlainAttr : kSelectedAttr);
}

void SelectYes(bool& yes) {
  yes = true;
  ShowYesNoSelection(true);
  MouseShow();
}

// A click answers at once: the line hit takes the highlight.
KeyString YesNoClick(bool& yes) {
  // The 2 matches the two boxes AskYesNo loads: key 1 is Yes, key 2 is No.
  const auto [row, column, button, hit] = MouseHit(DialogTable, 2);
  if (!hit.OnEntry()) return kNoKey;
  // The answer goes out through the reference before Enter is returned, because AskYesNo returns
  // `yes` as soon as it sees that Enter.
  yes = hit.Is(1);
  int hit_row = yes ? kYesRow : kNoRow;
  SetAttr(kYesRow, kLineColumn, kYesRow, kLineLastColumn, kPlainAttr);
  SetAttr(hit_row, kLineColumn, hit_row, kLineLastColumn, kSelectedAttr);
  return kEnterKey;
}

// --- The keypad. ---

constexpr TextAttr kKeypadAttr = colours::kAlert;
constexpr TextAttr kKeypadFlashAttr = colours::kKeyCap;
constexpr int kKeypadFlashTicks = 5;

// The face, drawn from its top left corner; its labelled rows give the keys.
constexpr int kKeypadTop = 11;
constexpr int kKeypadLeft = 67;
// Labelled rows stand at the odd indexes and rules at the even ones; KeypadButtonsOfFace depends
// on this alternation. Moving a bar or changing a label here changes the click boxes too.
constexpr std::array<std::string_view, 11> kKeypadFace = {
    "╔═══╤═══╤═══╗", "║ 1 │ 2 │ 3 ║", "╟───┼───┼───╢", "║ 4 │ 5 │ 6 ║",
    "╟───┼───┼───╢", "║ 7 │ 8 │ 9 ║", "╟───┼───┼───╢", "║ - │ 0 │ . ║",
    "╟───┼───┴───╢", "║◄─ │  ◄─┘  ║", "╚═══╧═══════╝",
};

// Measured after conversion because a frame character takes several bytes in UTF-8 but one in
// CP437, where bytes equal screen cells. The face is 13 cells wide.
int KeypadWidth() { return static_cast<int>(ToCp437(kKeypadFace.front()).size()); }

void DrawKeypadFace() {
  int row = kKeypadTop;
  for (std::string_view text : kKeypadFace) PrintAttrAt(row++, kKeypadLeft, text, kKeypadAttr);
}

// The key a box of the face stands for, by its label: the character shown,
// or Backspace and Enter for the two arrows.
KeyCode KeyOfLabel(std::string_view label) {
  // The label needs at least one character that is not a space; otherwise the search gives npos
  // and substr throws.
  const std::size_t first = label.find_first_not_of(' ');
  const std::size_t last = label.find_last_not_of(' ');
  const std::string_view shown = label.substr(first, last - first + 1);
  // The whole trimmed label is compared, since Enter's arrow begins with the same two characters
  // as Backspace's.
  if (shown == "◄─") return '\b';
  if (shown == "◄─┘") return '\r';
  return shown.front();
}

bool IsKeyBar(char cell) { return cell == ToCp437("║")[0] || cell == ToCp437("│")[0]; }

// Every box between two bars of a labelled row of the face is a key.
std::vector<Button> KeypadButtonsOfFace() {
  // Cuts a row at its bars. In the first labelled row the bars are at offsets 0, 4, 8 and 12, so
  // "1" fills offsets 1 to 3 and becomes screen row 12, columns 68 to 70. The wide Enter box,
  // offsets 5 to 11, becomes columns 72 to 78 by the same rule.
  std::vector<Button> keys;
  for (std::size_t i = 1; i < kKeypadFace.size(); i += 2) {
    const std::string cells = ToCp437(kKeypadFace[i]);
    const auto row = static_cast<std::int16_t>(kKeypadTop + static_cast<int>(i));
    std::size_t start = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (!IsKeyBar(cells[c])) continue;
      // False at the left edge, where no cells come before the first bar, so no empty key is made.
      if (c > start) {
        keys.push_back({row, static_cast<std::int16_t>(kKeypadLeft + start), row,
                        static_cast<std::int16_t>(kKeypadLeft + c - 1),
                        KeyOfLabel(FromCp437(cells.substr(start, c - start)))});
      }
      start = c + 1;
    }
  }
  return keys;
}

// Built on the first call and then shared, so the click table, the hit count and the flashing use
// the same boxes.
const std::vector<Button>& KeypadButtons() {
  static const std::vector<Button> keys = KeypadButtonsOfFace();
  return keys;
}

void FlashKeypadKey(char key) {
  for (const Button& box : KeypadButtons()) {
    if (box.key == key) FlashButton(box, kKeypadFlashAttr, kKeypadAttr, kKeypadFlashTicks);
  }
}

KeyString KeypadClick() {
  const auto [row, column, button, hit] =
      MouseHit(MainTable, static_cast<int>(KeypadButtons().size()));
  if (!hit.OnEntry()) return kNoKey;
  char key = static_cast<char>(hit.Key());
  FlashKeypadKey(key);
  return KeyString(1, key);
}

// F10 comes back as kQuitKey: the quit path must know whether the field
// holds typed figures.
KeyString NextEntryKey() {
  KeyString key = ReadKeyOrQuitKey();
  // A click wins over a key read in the same pass. With neither, the result is empty and
  // KeypadEntry polls again.
  if (MouseAvailable()) {
    KeyString clicked = KeypadClick();
    if (!clicked.empty()) key = clicked;
  }
  return key;
}

bool IsDigitKey(const KeyString& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

// The typed state of one number field.
struct EntryField {
  // A reference, so the KeypadField must outlive this object; KeypadEntry keeps it within the
  // call.
  const KeypadField& place;
  std::string text;
  int length = 0;
  int point = 0;  // 1-based place of the decimal point, 0 none

  // A negative width is raised to 0, as converting it to size_t would ask for an enormous string.
  std::string Blank() const {
    return std::string(static_cast<std::size_t>(std::max(place.max_characters, 0)), ' ');
  }

  void Restart() {
    text.clear();
    length = 0;
    point = 0;
  }

  // The proposal as if typed, in the colour typed characters take.
  void Propose(const std::string& proposed) {
    // Sets `point` and `length` as typing would: "1.5" gives point 2 and length 3, so a second "."
    // is refused later.
    for (char c : proposed) {
      if (c == '.') point = length + 1;
      ++length;
    }
    text = proposed;
    Color(place.typed);
    PrintAt(place.row, place.column, proposed);
    Color(place.left);
  }

  void ClearProposal() {
    Locate(place.row, place.column);
    PrintAttr(Blank(), KeepAttr);
    Restart();
  }

  // Needs length above 0, which KeypadEntry checks first. The point is compared before the length
  // drops: in "-3." both are 3, so erasing the "." clears `point` and a new one may be typed.
  void EraseLast() {
    if (point == length) point = 0;
    // Typed characters are printed at the cursor without a Locate of their own, so this also sets
    // where typing resumes.
    Locate(place.row, place.column + length - 1);
    PrintAttr(" ", KeepAttr);
    --length;
    text.resize(static_cast<std::size_t>(length));
  }
};

// Whether the key may be typed next; a leading digit blanks the field first.
bool AcceptEntryKey(EntryField& field, const KeyString& key) {
  const bool signed_number = field.place.signed_number;
  if (signed_number && key == "-" && field.length == 0) return true;
  if (signed_number && key == "." && field.point == 0) {
    field.point = field.length + 1;
    return true;
  }
  if (!IsDigitKey(key)) return false;
  if (field.length == 0) PrintAttr(field.Blank(), KeepAttr);
  return true;
}

// Changes nothing in the field, unlike AcceptEntryKey, which records the point. KeypadEntry can
// therefore clear a proposal first and let the key be accepted into an empty field.
bool MayStartField(const KeyString& key, bool signed_number) {
  return IsDigitKey(key) || (signed_number && (key == "-" || key == "."));
}

}  // namespace

void DrawShadowedBox(int top, int left, int bottom, int right, TextAttr attr) {
  FillWindow(top, left, bottom, right, attr);
  // For a box from (10, 20) to (14, 40), this strip covers rows 11 to 15 in columns 41 and 42, and
  // the next one row 15 from column 22 to 42.
  SetAttr(top + 1, right + 1, bottom + 1, right + 2, colours::kSeeThroughShadow);
  SetAttr(bottom + 1, left + 2, bottom + 1, right + 2, colours::kSeeThroughShadow);
  DrawBox(top, left, bottom, right, BoxStyle::Double, attr);
}

bool AskYesNo() {
  bool yes = true;
  if (MouseAvailable()) {
    // A click on either line answers.
    ReadButtonTable(DialogTable,
                    std::vector<Button>{{kYesRow, kLineColumn, kYesRow, kLineLastColumn, 1},
                                        {kNoRow, kLineColumn, kNoRow, kLineLastColumn, 2}});
    // Hidden while the frame is drawn; SelectYes shows the pointer again.
    MouseHide();
  }
  DrawYesNoFrame();
  SelectYes(yes);
  for (;;) {
    KeyString key = ReadKeyString();
    if (MouseAvailable()) {
      KeyString clicked = YesNoClick(yes);
      if (!clicked.empty()) key = clicked;
    }
    if (key.empty()) continue;
    // When EscapeToMainMenu returns false, Esc falls through to the error sound and the question
    // stays open.
    if (key == kEscKey && EscapeToMainMenu()) continue;
    if (key == kEnterKey) return yes;
    // With two lines, either arrow simply switches to the other one.
    if (key == kUpKey || key == kDownKey) {
      if (yes) {
        yes = false;
        ShowYesNoSelection(false);
      } else {
        SelectYes(yes);
      }
      continue;
    }
    PlayEffect(kErrorSound);
  }
}

// The bounds come from the face: rows 11 to 21, columns 67 to 79.
SavedRegion SaveKeypadArea() {
  return SaveRegion(kKeypadTop, kKeypadLeft, kKeypadTop + static_cast<int>(kKeypadFace.size()) - 1,
                    kKeypadLeft + KeypadWidth() - 1);
}

void DrawKeypad() {
  MouseHide();
  DrawKeypadFace();
  // Replaces what MainTable held and does not put it back, so a screen with its own buttons there
  // must load them again after the entry.
  MainTable.entries = KeypadButtons();
  MouseSetPos(576, 112);
  MouseShow();
  Color(colours::kPlain);
}

std::string KeypadEntry(const KeypadField& place) {
  EntryField field{place, "", 0, 0};
  if (!place.proposed.empty()) field.Propose(place.proposed);
  // True while an untouched proposal stands in the field. A proposal marked as typed starts out
  // false, so new characters are added after it.
  bool proposal_shown = !place.proposed.empty() && !place.proposal_typed;
  for (;;) {
    KeyString key = NextEntryKey();
    if (key.empty()) continue;
    // A proposal not yet edited counts as untouched, so the quit and Esc paths are not told of
    // typed figures the user never entered.
    const FieldText typed =
        !proposal_shown && field.length > 0 ? FieldText::Typed : FieldText::Untouched;
    if (key == kQuitKey) {
      QuitPath(typed);
      continue;
    }
    if (key == kEscKey && EscapeToMainMenu(typed)) continue;
    // Returns the text as it stands: an untouched proposal, or an empty string if nothing was
    // typed.
    if (key == kEnterKey) return field.text;
    // Backspace keeps the proposal and goes on to erase its last character; a starting character
    // clears it first. Other keys leave it standing.
    if (proposal_shown && (key == kBackspaceKey || MayStartField(key, place.signed_number))) {
      proposal_shown = false;
      if (key != kBackspaceKey) field.ClearProposal();
    }
    if (key == kBackspaceKey) {
      if (field.length == 0)
        PlayEffect(kErrorSound);
      else
        field.EraseLast();
      continue;
    }
    if (!AcceptEntryKey(field, key)) {
      PlayEffect(kErrorSound);
      continue;
    }
    // Counted before the text grows, so the limit is tested first. With a maximum of 3, the fourth
    // digit of "1234" empties the field and is itself dropped.
    ++field.length;
    if (field.length > place.max_characters) {
      // Too long: everything typed is lost.
      PlayEffect(kErrorSound);
      Locate(place.row, place.column);
      PrintAttr(field.Blank(), KeepAttr);
      field.Restart();
      continue;
    }
    field.text += key;
    Color(place.typed);
    Print(key);
    Color(place.left);
  }
}

}  // namespace sss
