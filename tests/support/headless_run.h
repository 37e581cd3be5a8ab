#pragma once
// End-to-end runs of the built `sss` program on the headless back end, in a
// fresh copy of the shipped season folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sss::testing {

// A temporary season folder holding the three shipped data files (a copy of
// the build's generated season); removed when the object goes.
class SeasonFolder {
 public:
  SeasonFolder();
  ~SeasonFolder();
  SeasonFolder(const SeasonFolder&) = delete;
  SeasonFolder& operator=(const SeasonFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }
  std::vector<std::uint8_t> Bytes(const std::string& name) const;
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

struct HeadlessSetup {
  std::string keys;                             // the key script
  std::string date = "1992-09-08";              // --date
  std::string time = "12:00:00";                // --time
  bool mouse = true;                            // false: --no-mouse
  std::vector<std::string> arguments = {"/S"};  // the program's own arguments
  std::vector<std::string> extra_options;       // further launch options
  std::vector<std::string> environment;         // NAME=VALUE sets, NAME removes
  std::vector<std::string> launcher;            // a command that runs sss (full path first)
  // 1 up: the program is killed with SIGKILL on entering the nth system
  // call that can change a file (an open for writing, a write, a flush, a
  // rename, a cut, a removal), before the call is made. 0: not killed.
  int kill_at_change = 0;
};

struct HeadlessResult {
  int exit_code = -1;
  bool killed = false;              // by kill_at_change: the program had not ended first
  std::vector<std::string> screen;  // 25 lines, UTF-8
  std::vector<std::string> attrs;   // 25 lines of 80 two-digit hex attributes
  std::vector<std::string> sounds;  // "659 1" per note
  std::string printed;              // printer bytes
  std::string standard_error;

  // Row 1..25, column 1..80; `length` characters (code points).
  std::string Text(int row, int column, int length) const;
  int Attr(int row, int column) const;
  bool ScreenContains(const std::string& text) const;
};

// Runs `sss --headless` in the folder with the script and options.
HeadlessResult RunHeadless(const SeasonFolder& folder, const HeadlessSetup& setup);

// How many times the run played the error sound (effect 6: 659, 523, 659,
// 523 Hz, a tick each).
int ErrorSounds(const HeadlessResult& result);

// The Sunday on which week 1..21 of the 1992 season starts, for --date.
std::string SundayOfWeek(int week);

// The built programs.
std::filesystem::path SssProgram();
std::filesystem::path SssDataProgram();

}  // namespace sss::testing
