#pragma once
// Choosing and setting up the back end from the command line.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/platform.h"
#include "platform/printer_port.h"

namespace sss {

struct LaunchError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct LaunchOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool mouse = true;                           // --no-mouse
  std::string blink = "terminal";              // --blink=soft
  std::string sound = "auto";                  // --sound=auto|tone|bell|off
  std::string print_command;                   // --print-command "CMD ARGS"
  PrintEncoding print_encoding{};              // --print-encoding utf-8 (default)|cp437
  std::string printer_file = "PRINTER.TXT";    // --printer FILE
  bool printer_file_given = false;             // headless writes the file only then
  int printer_ready_tick = 0;                  // headless --printer-ready TICK|never (-1 never)
  std::string keys_file;                       // --keys FILE ("-" standard input)
  std::string screen_file;                     // --screen FILE
  std::string attrs_file;                      // --attrs FILE
  std::string sound_log_file;                  // --sound-log FILE
  std::string frames_file;                     // --frames FILE
  std::optional<SystemClock> date;             // --date YYYY-MM-DD (time fields unused)
  std::optional<SystemClock> time;             // --time HH:MM:SS (date fields unused)
  std::vector<std::string> program_arguments;  // everything else, e.g. "/S"
  std::optional<std::string> season_folder;    // --dir DIR
  bool replay = false;                         // --replay
};

// Reads the command line (see platform/command_line.h); throws
// CommandLineError with a one-line reason for a bad option or value.
LaunchOptions ParseLaunchOptions(int argc, char** argv);
// The options' part of --help.
std::string LaunchOptionsHelp();

// The date and time of day at the start: the system's, with --date and
// --time put in their place.
SystemClock StartingClock(const LaunchOptions& options);

// The back end the options ask for, ready to draw (the terminal is taken over
// here; a bad key script throws LaunchError naming its position).
std::unique_ptr<Platform> CreatePlatform(const LaunchOptions& options);
// At the end of any run: gives the terminal back (the last picture stays
// readable), or writes the headless outputs that were asked for (throws
// LaunchError when one cannot be written).
void FinishPlatform(Platform& platform, const LaunchOptions& options);

}  // namespace sss
