/*
 * Passes pointer, timing, sound, keyboard and disk requests to the platform, with pointer and
 * music settings held in the shared kit state. Showing, hiding and moving the pointer work only
 * while that state says a mouse is there, which MouseReset records. A music string is read one
 * command at a time; tempo, length, octave and articulation stay set for the next string. Sounds
 * hold up the caller until they have finished.
 */
#include "screen/services.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "screen/kit_state.h"
#include "screen/primitives.h"
#include "screen/quit.h"
#include "season/records.h"

namespace sss {

namespace {

// Visible at level 0 only. Level and rule go out together, so this must follow a change to either.
void ApplyPointer() { ScreenPlatform().SetPointer(Kit().pointer_level == 0, Kit().pointer_rule); }

struct Note {
  int hertz;
  int ticks;
};

// Effects count from 1, and the index is not checked here: PlayEffect turns away anything outside
// 1 to 10 first.
const std::vector<Note>& EffectTable(int effect) {
  static const std::array<std::vector<Note>, 10> effects = {{
      {{100, 5}},
      {{200, 5}},
      {{400, 5}},
      {{800, 5}},
      {{1600, 5}},
      {{659, 1}, {523, 1}, {659, 1}, {523, 1}},
      {{300, 1},
       {350, 1},
       {400, 1},
       {450, 1},
       {500, 1},
       {550, 1},
       {600, 1},
       {650, 1},
       {700, 1},
       {750, 1}},
      {{1000, 1}, {1100, 1}, {1200, 1}, {1300, 1}, {1400, 1}, {1500, 1}, {1600, 1}, {1700, 1}},
      {{200, 1}, {400, 1}, {800, 1}, {1600, 1}, {3200, 1}, {6400, 1}},
      {{220, 1}, {330, 1}, {440, 1}, {660, 1}, {880, 1}, {1319, 1}, {1760, 1}},
  }};
  return effects[effect - 1];
}

constexpr int kLowestAudibleHertz = 37;

// --- The music language. ---

// Octave 6 from C flat (the B below) to B sharp (the C above); lower octaves
// halve these.
constexpr std::array<int, 14> kTopOctaveHertz = {3952, 4186, 4434, 4698, 4978, 5274, 5588,
                                                 5920, 6272, 6644, 7040, 7458, 7902, 8372};

// Semitones run from -1 to 12 and octaves from 0 to 6; each octave below 6 shifts one bit. Octave
// 3, semitone 9 (A) gives 7040 >> 3 = 880.
int NoteHertz(int octave, int semitone) { return kTopOctaveHertz[semitone + 1] >> (6 - octave); }

// The division comes first and truncates. Tempo 120 gives 256 * 8 = 2048 units, so a quarter note
// lasts 512.
int WholeNoteUnits() { return (30720 / Kit().music.tempo) * 8; }

void Silence(int units) {
  ScreenPlatform().ToneOff();
  if (units > 0) ScreenPlatform().Delay(units);
}

// Legato leaves no rest, so the speaker stays on into the next note.
void PlayNote(int hertz, int length) {
  int total = WholeNoteUnits() / length;
  // A pitch too low to sound becomes a rest of the same length, so the tune keeps its time.
  if (hertz < kLowestAudibleHertz) {
    Silence(total);
    return;
  }
  // Articulation counts eighths of the note: at 7, a note of 512 units sounds for 448 and rests
  // for 64.
  int sounding = total * Kit().music.articulation / 8;
  ScreenPlatform().ToneOn(hertz);
  if (sounding > 0) ScreenPlatform().Delay(sounding);
  if (total > sounding) Silence(total - sounding);
}

// Reads the text once from front to back, in upper case. It holds only a view, so the text must
// outlive it. Next needs a character left; Peek gives character 0 at the end, which also stops
// Number.
class MusicReader {
 public:
  explicit MusicReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ >= text_.size(); }
  char Next() { return Upper(text_[position_++]); }
  char Peek() const { return AtEnd() ? '\0' : Upper(text_[position_]); }

  // Up to three decimal digits; nothing when no digit follows.
  std::optional<int> Number() {
    int digits = 0;
    int value = 0;
    // A fourth digit stays in the text: "T1234" sets tempo 123, and the 4 is then skipped as no
    // command.
    while (digits < 3 && std::isdigit(static_cast<unsigned char>(Peek()))) {
      value = value * 10 + (text_[position_++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
  }

 private:
  static char Upper(char ch) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

int SemitoneOfLetter(char letter) {
  static constexpr std::array<int, 7> semitones = {9, 11, 0, 2, 4, 5, 7};  // A..G
  return semitones[letter - 'A'];
}

void PlayLetterNote(MusicReader& reader, char letter) {
  int semitone = SemitoneOfLetter(letter);
  // One sharp or flat at most, so C flat (-1) and B sharp (12) are the extremes and both have a
  // table entry.
  if (reader.Peek() == '#' || reader.Peek() == '+') {
    reader.Next();
    ++semitone;
  } else if (reader.Peek() == '-') {
    reader.Next();
    --semitone;
  }
  int length = Kit().music.length;
  // A length after the letter holds for this note alone. One outside 1 to 64 is read past and the
  // current length used.
  if (std::optional<int> n = reader.Number(); n && *n >= 1 && *n <= 64) length = *n;
  PlayNote(NoteHertz(Kit().music.octave, semitone), length);
}

void PlayNumberedNote(int n) {
  if (n == 0) {
    Silence(WholeNoteUnits() / Kit().music.length);
  } else if (n <= 84) {
    // Note 1 is the C of octave 0. Note 46 gives 45 / 12 = 3 and 45 % 12 = 9, the A of octave 3.
    // Numbers above 84 play nothing.
    PlayNote(NoteHertz((n - 1) / 12, (n - 1) % 12), Kit().music.length);
  }
}

void SetArticulation(char mode) {
  if (mode == 'L') Kit().music.articulation = 8;
  if (mode == 'N') Kit().music.articulation = 7;
  if (mode == 'S') Kit().music.articulation = 6;
}

void PlayMusicCommand(MusicReader& reader, char command) {
  if (command >= 'A' && command <= 'G') {
    PlayLetterNote(reader, command);
    return;
  }
  switch (command) {
    case 'T':
      // A tempo below 32 is ignored and the old one stays, which also keeps zero out of the
      // division in WholeNoteUnits.
      if (std::optional<int> n = reader.Number(); n && *n >= 32) Kit().music.tempo = *n;
      break;
    case 'L':
      if (std::optional<int> n = reader.Number(); n && *n >= 1 && *n <= 64) Kit().music.length = *n;
      break;
    case 'O':
      if (std::optional<int> n = reader.Number(); n && *n <= 6) Kit().music.octave = *n;
      break;
    case '>':
      Kit().music.octave = std::min(Kit().music.octave + 1, 6);
      break;
    case '<':
      Kit().music.octave = std::max(Kit().music.octave - 1, 0);
      break;
    case 'M':
      // The letter after M is used up even when it is not L, N or S, so the A in "MA" is not
      // played as a note.
      if (!reader.AtEnd()) SetArticulation(reader.Next());
      break;
    case 'N':
      if (std::optional<int> n = reader.Number()) PlayNumberedNote(*n);
      break;
    case 'P':
      if (std::optional<int> n = reader.Number(); n && *n > 0) Silence(WholeNoteUnits() / *n);
      break;
    default:
      break;  // not a command: skipped
  }
}

}  // namespace

bool MouseReset() {
  Kit().mouse_available = ScreenPlatform().HasMouse();
  // The pointer starts one level down, so a single MouseShow brings it up.
  Kit().pointer_level = -1;
  if (Kit().mouse_available) ApplyPointer();
  return Kit().mouse_available;
}

bool MouseAvailable() { return Kit().mouse_available; }

void MouseShow() {
  if (!Kit().mouse_available) return;
  // Extra shows do not add up, but hides do: after two hides it takes two shows to see the pointer
  // again.
  Kit().pointer_level = std::min(Kit().pointer_level + 1, 0);
  ApplyPointer();
}

void MouseHide() {
  if (!Kit().mouse_available) return;
  --Kit().pointer_level;
  ApplyPointer();
}

int MouseLevel() { return Kit().pointer_level; }

void MouseSetPos(int x, int y) {
  if (Kit().mouse_available) ScreenPlatform().SetMousePosition(x, y);
}

void MouseTextCursor(int foreground_rule, int background_rule) {
  if (!Kit().mouse_available) return;
  Kit().pointer_rule = PointerRule{foreground_rule, background_rule};
  ApplyPointer();
}

void WaitTicks(int n) {
  for (int i = 0; i < n; ++i) ScreenPlatform().WaitForTickChange();
}

void PlayEffect(int n) {
  // Starts on a fresh tick, so the first note gets its full length. A number out of range still
  // costs this wait.
  ScreenPlatform().WaitForTickChange();
  if (n < 1 || n > 10) return;
  for (const Note& note : EffectTable(n)) {
    ScreenPlatform().ToneOn(note.hertz);
    WaitTicks(note.ticks);
  }
  ScreenPlatform().ToneOff();
}

void Tone(int hertz, int ticks) {
  if (hertz < kLowestAudibleHertz) return;
  ScreenPlatform().ToneOn(hertz);
  WaitTicks(ticks);
  ScreenPlatform().ToneOff();
}

void PlayString(std::string_view text) {
  MusicReader reader(text);
  while (!reader.AtEnd()) PlayMusicCommand(reader, reader.Next());
  // A legato note leaves the speaker on, so the last one has to be ended here.
  ScreenPlatform().ToneOff();
}

KeyString FunctionKey(int n) { return ExtendedKey(58 + n); }

KeyString ExtendedKey(int scan) {
  // Built by count, because a literal with a leading character 0 would give an empty string.
  KeyString key(1, '\0');
  key += static_cast<char>(scan);
  return key;
}

bool IsExtended(const KeyString& key) { return key.size() == 2 && key[0] == '\0'; }

KeyString ReadKeyOrQuitKey() { return ScreenPlatform().ReadKey(); }

KeyString ReadKeyString() {
  KeyString key = ReadKeyOrQuitKey();
  if (key != kQuitKey) return key;
  QuitPath();
  // Reached only when the user stays; the F10 is used up and the caller sees no key.
  return kNoKey;
}

void FlushKeyboard() { ScreenPlatform().DiscardKeys(); }

void StuffKeys(std::string_view keys) {
  // Nothing to stuff leaves the pending keys alone; it does not clear them.
  if (keys.empty()) return;
  std::vector<std::string> queue;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '\0') {
      queue.emplace_back(1, keys[i]);
    } else if (i + 1 < keys.size()) {
      // Takes the scan code along with its character 0. A character 0 at the very end has no
      // partner and is dropped.
      queue.push_back(ExtendedKey(static_cast<unsigned char>(keys[++i])));
    }
  }
  ScreenPlatform().ReplaceKeys(queue);
}

bool FileExists(std::string_view name) {
  // An empty name or one over 64 characters counts as absent without a look at the disk.
  if (name.empty() || name.size() > 64) return false;
  return FileExistsInFolder(std::string(name));
}

int CurrentDrive() { return 'C'; }

constexpr const char* kDriveProbeName = "LIKE-WOW.MAN";

// The season folder stands for every drive.
bool DriveWritable(const SeasonDirectory& folder, std::string_view /*drive*/) {
  // Where no unnamed file can be made, the probe is one of the program's own
  // temporaries, which start-up clears.
  return FolderWritable(folder.File(kDriveProbeName).string(),
                        OwnTemporaryPattern(kDriveProbeName));
}

}  // namespace sss
