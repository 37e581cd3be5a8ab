#pragma once
// Mouse, keyboard queue, tick waits, sounds and the disk probes.
#include <cstdint>
#include <string>
#include <string_view>

#include "season/season_directory.h"

namespace sss {

// Resets the mouse driver: true when a mouse is there. Without one every
// other mouse operation does nothing.
bool MouseReset();
bool MouseAvailable();  // the answer MouseReset kept
void MouseShow();
void MouseHide();
int MouseLevel();  // 0 shown, below 0 hidden
void MouseSetPos(int x, int y);
void MouseTextCursor(int foreground_rule, int background_rule);

void WaitTicks(int n);
// Effect 6 is the program's error and attention sound.
constexpr int kErrorSound = 6;
void PlayEffect(int n);
void Tone(int hertz, int ticks);
void PlayString(std::string_view music);

// --- Keyboard. A key string is "" (no key), one character, or character 0
// followed by a scan code.
using KeyString = std::string;
inline const KeyString kNoKey;
inline const KeyString kEnterKey = "\r";
inline const KeyString kEscKey = "\x1b";
inline const KeyString kTabKey = "\t";
inline const KeyString kBackspaceKey = "\b";
inline const KeyString kUpKey = std::string("\0H", 2);     // scan 72
inline const KeyString kDownKey = std::string("\0P", 2);   // scan 80
inline const KeyString kLeftKey = std::string("\0K", 2);   // scan 75
inline const KeyString kRightKey = std::string("\0M", 2);  // scan 77
inline const KeyString kQuitKey = std::string("\0D", 2);   // F10, scan 68
KeyString FunctionKey(int n);                              // F1..F10: scan 59..68
KeyString ExtendedKey(int scan);
bool IsExtended(const KeyString& key);

// One pending key without waiting ("" when none). F10 takes the quit path
// (quit.h) here, so that no key loop can miss it; when the user stays the
// read is an empty one.
KeyString ReadKeyString();
// The same, but F10 comes back as kQuitKey: only for the readers that give
// F10 a meaning of their own or show something before they quit.
KeyString ReadKeyOrQuitKey();
void FlushKeyboard();
// Replaces the pending keys: each character is a key; character 0 and the
// next character form one extended key.
void StuffKeys(std::string_view keys);

// --- Disk probes: the season folder stands for the drive.
bool FileExists(std::string_view name);
int CurrentDrive();  // "C" = 67
// Probes the season folder with an unnamed file (or one of a name of the
// program's own, which RemoveLeftTemporaries clears when a killed probe
// leaves it), created and deleted.
bool DriveWritable(const SeasonDirectory& folder, std::string_view drive);

}  // namespace sss
