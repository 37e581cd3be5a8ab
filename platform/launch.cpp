/*
 * Turns the command line into a LaunchOptions, builds the headless or terminal back end from it,
 * and closes that back end at the end of the run. One option table drives both parsing and the
 * help text: each handler checks its value and stores it straight into the LaunchOptions the table
 * was built on. Bad options and values end in CommandLineError, while files that cannot be read or
 * written end in LaunchError. CreatePlatform checks the output files before it builds a back end,
 * and FinishPlatform, given the same options, writes the headless ones.
 */
#include "platform/launch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <sstream>

#include "platform/command_line.h"
#include "platform/headless/headless.h"
#include "platform/terminal/terminal.h"

namespace sss {
namespace {

// Digits only: from_chars alone would take a sign ("-1").
int ParseField(const std::string& text, std::size_t at, std::size_t digits, bool& ok) {
  int value = 0;
  const char* begin = text.data() + at;
  // `ok` is only ever cleared here, so a caller can run several fields through one flag and test
  // it once. The caller must have checked that `at + digits` lies within the text.
  if (!std::all_of(begin, begin + digits, [](char c) { return c >= '0' && c <= '9'; })) ok = false;
  auto [end, error] = std::from_chars(begin, begin + digits, value);
  if (error != std::errc() || end != begin + digits) ok = false;
  return value;
}

// The time fields of the result keep their SystemClock defaults; StartingClock copies only year,
// month and day from it.
SystemClock ParseDate(const std::string& text) {
  // The length test comes first: it keeps the fixed positions below inside the text.
  bool ok = text.size() == 10 && text[4] == '-' && text[7] == '-';
  SystemClock clock;
  if (ok) {
    clock.year = ParseField(text, 0, 4, ok);
    clock.month = ParseField(text, 5, 2, ok);
    clock.day = ParseField(text, 8, 2, ok);
  }
  using namespace std::chrono;
  // The calendar check knows month lengths and leap years: 1992-02-29 passes, 1993-02-29 and
  // 1992-13-01 do not. It is skipped when the layout or a digit was already wrong.
  ok = ok && year_month_day{year{clock.year}, month{static_cast<unsigned>(clock.month)},
                            day{static_cast<unsigned>(clock.day)}}
                 .ok();
  if (!ok) throw CommandLineError("--date wants a real date as YYYY-MM-DD, not \"" + text + "\"");
  return clock;
}

SystemClock ParseTime(const std::string& text) {
  bool ok = text.size() == 8 && text[2] == ':' && text[5] == ':';
  SystemClock clock;
  if (ok) {
    clock.hour = ParseField(text, 0, 2, ok);
    clock.minute = ParseField(text, 3, 2, ok);
    clock.second = ParseField(text, 6, 2, ok);
  }
  // No lower bounds are needed, since ParseField lets no sign through. 23:59:59 is the last time
  // accepted; 24:00:00 and a leap second such as 23:59:60 are refused.
  ok = ok && clock.hour < 24 && clock.minute < 60 && clock.second < 60;
  if (!ok) throw CommandLineError("--time wants a time of day as HH:MM:SS, not \"" + text + "\"");
  return clock;
}

// Compares exactly, case included. The list for the message grows while the choices are tried, so
// it is complete by the time none has matched, as in "auto|tone|bell|off".
void CheckChoice(const char* option, const std::string& value,
                 std::initializer_list<const char*> choices) {
  std::string list;
  for (const char* choice : choices) {
    if (value == choice) return;
    list += list.empty() ? choice : std::string("|") + choice;
  }
  throw CommandLineError(std::string(option) + " wants one of " + list + ", not \"" + value + "\"");
}

// Splits the command only to learn whether its quoting is sound, and drops the words. An open
// quote is thus reported at start-up and not at the first printed page. An empty or blank command
// passes, as it splits into no words.
void CheckCommandQuoting(const std::string& command) {
  try {
    SplitCommandWords(command);
  } catch (const std::invalid_argument& error) {
    throw CommandLineError(std::string("--print-command: ") + error.what() + " in \"" + command +
                           "\"");
  }
}

int ParsePrinterReady(const std::string& value) {
  // -1 stands for "never" from here on, and CreateHeadless tests for a negative tick.
  if (value == "never") return -1;
  int tick = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), tick);
  // Three separate refusals: no number or one too large for an int, characters left over as in
  // "5x", and a typed "-1", which would otherwise pass for "never".
  if (error != std::errc() || end != value.data() + value.size() || tick < 0)
    throw CommandLineError("--printer-ready wants a tick number or \"never\", not \"" + value +
                           "\"");
  return tick;
}

// The options, each keeping its value in `o`.
std::vector<OptionSpec> Specs(LaunchOptions& o) {
  using Values = const std::vector<std::string>&;
  // The handlers hold `o` by reference, so it must outlive the table. Those that read v[0] belong
  // to options whose third field, the number of values, is 1; keep the two in step when adding an
  // option.
  return {
      {"help", 'h', 0, "", "show this help and end", [&o](Values) { o.help = true; }, {}},
      {"version", 0, 0, "", "show the version and end", [&o](Values) { o.version = true; }, {}},
      {"no-mouse", 0, 0, "", "run without a mouse", [&o](Values) { o.mouse = false; }, {}},
      {"blink",
       0,
       1,
       "terminal|soft",
       "blinking text by the terminal, or blinked by the program",
       [&o](Values v) {
         // Checked before it is stored, so a refused value never reaches the options.
         CheckChoice("--blink", v[0], {"terminal", "soft"});
         o.blink = v[0];
       },
       {}},
      {"sound",
       0,
       1,
       "auto|tone|bell|off",
       "tones through the sound card, the terminal bell, or silence (auto: tone when a sound "
       "card answers and not over SSH, else bell)",
       [&o](Values v) {
         CheckChoice("--sound", v[0], {"auto", "tone", "bell", "off"});
         o.sound = v[0];
       },
       {}},
      {"print-command",
       0,
       1,
       "\"CMD ARGS\"",
       "pipe each printed page to a spooler command such as lp, one job a page, instead of "
       "appending to PRINTER.TXT; words split as by a shell, with '', \"\" and \\, but no shell "
       "runs and nothing is expanded",
       [&o](Values v) {
         // The command is kept as typed, quotes included: CommandPrinter splits it again with the
         // same SplitCommandWords.
         CheckCommandQuoting(v[0]);
         o.print_command = v[0];
       },
       {}},
      {"print-encoding",
       0,
       1,
       "utf-8|cp437",
       "printed pages as UTF-8 text (spoolers, files), or as code-page-437 bytes for a printer "
       "device that speaks it",
       [&o](Values v) {
         CheckChoice("--print-encoding", v[0], {"utf-8", "cp437"});
         // CheckChoice has left only two values, so anything but cp437 is utf-8 here.
         o.print_encoding = v[0] == "cp437" ? PrintEncoding::kCp437 : PrintEncoding::kUtf8;
       },
       {}},
      {"date",
       0,
       1,
       "YYYY-MM-DD",
       "run as on another day",
       [&o](Values v) { o.date = ParseDate(v[0]); },
       {}},
      {"time",
       0,
       1,
       "HH:MM:SS",
       "run as at another time of day",
       [&o](Values v) { o.time = ParseTime(v[0]); },
       {}},
      {"dir",
       0,
       1,
       "DIR",
       "the season folder to play in (default: the current folder when it holds a season "
       "file, else the user's season folder, made the first time)",
       [&o](Values v) {
         RequireFolder("--dir", v[0]);
         o.season_folder = v[0];
       },
       {}},
      {"replay",
       0,
       0,
       "",
       "follow the real 1992 season: the statistics, closing lines and scores are filled in "
       "from the shipped real season, to be confirmed",
       [&o](Values) { o.replay = true; },
       {}},
      {"headless",
       0,
       0,
       "",
       "run on virtual time without a terminal (tests, automation)",
       [&o](Values) { o.headless = true; },
       {}},
      {"keys",
       0,
       1,
       "FILE",
       "headless: the key script (- for standard input)",
       [&o](Values v) { o.keys_file = v[0]; },
       {}},
      {"screen",
       0,
       1,
       "FILE",
       "headless: write the last screen's characters",
       [&o](Values v) { o.screen_file = v[0]; },
       {}},
      {"attrs",
       0,
       1,
       "FILE",
       "headless: write the last screen's attributes",
       [&o](Values v) { o.attrs_file = v[0]; },
       {}},
      {"sound-log",
       0,
       1,
       "FILE",
       "headless: write the notes played",
       [&o](Values v) { o.sound_log_file = v[0]; },
       {}},
      {"frames",
       0,
       1,
       "FILE",
       "headless: write every frame presented (cells, attributes, cursor)",
       [&o](Values v) { o.frames_file = v[0]; },
       {}},
      {"printer",
       0,
       1,
       "FILE",
       "the printer file (PRINTER.TXT); headless: write the printed bytes",
       [&o](Values v) {
         // From the folder sss was started in, as every file named on the
         // command line, even if that folder is removed later in the run. A
         // folder already gone keeps the name as given: the printer check
         // then names it with the system's reason.
         std::error_code unresolved;
         const std::filesystem::path whole = std::filesystem::absolute(v[0], unresolved);
         // An empty name stays empty, because RequireWritableFile and WriteWholeFile both take
         // that as no file at all. Otherwise "out.txt" given in /tmp is kept as "/tmp/out.txt".
         o.printer_file = v[0].empty() || unresolved ? v[0] : whole.string();
         o.printer_file_given = true;
       },
       {}},
      {"printer-ready",
       0,
       1,
       "TICK|never",
       "headless: the printer is ready from that tick on (0)",
       [&o](Values v) { o.printer_ready_tick = ParsePrinterReady(v[0]); },
       {}},
  };
}

// The options that shape only a headless run's script and outputs: on a
// terminal they would be ignored without a word.
void RequireNoHeadlessOptions(const CommandLine& line) {
  // "printer" is left out on purpose of this set's rule: it names the printer file on a terminal
  // run too.
  static const std::set<std::string> kHeadlessOnly = {"keys",      "screen", "attrs",
                                                      "sound-log", "frames", "printer-ready"};
  for (const OptionSpec* spec : line.given)
    if (kHeadlessOnly.contains(spec->name))
      throw CommandLineError("--" + spec->name + " only works with --headless");
}

// The error number comes in as an argument, so it is read from errno before the message is built,
// which could change errno.
[[noreturn]] void ThrowFileError(const char* what, const std::string& name, int error) {
  throw LaunchError(std::string(what) + " " + name + ": " + std::strerror(error));
}

// Follows symbolic links, and answers false when the name does not exist or cannot be looked up.
bool IsFolder(const std::string& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsFifo(const std::string& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Reads up to end of file, whatever the sizes of the pieces, so pipes work as well as files. The
// descriptor stays open and remains the caller's to close, even when this throws.
std::string ReadAll(int fd, const std::string& name) {
  std::string bytes;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return bytes;
    // A signal that interrupts the read before any data came is no error; the read is simply tried
    // again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowFileError("cannot read the key script", name, errno);
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

std::string ReadWholeFile(const std::string& name) {
  if (name == "-") return ReadAll(STDIN_FILENO, "(standard input)");
  // A folder can be opened for reading, and only the read would then fail, so it is refused
  // beforehand.
  if (IsFolder(name)) ThrowFileError("cannot read the key script", name, EISDIR);
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFileError("cannot read the key script", name, errno);
  // ReadAll may throw, and the descriptor must be closed on that way out too.
  try {
    std::string bytes = ReadAll(fd, name);
    ::close(fd);
    return bytes;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

void WriteWholeFile(const char* option, const std::string& name, const std::string& bytes) {
  // An empty name means the output was not asked for.
  if (name.empty()) return;
  const std::string what = std::string("cannot write ") + option;
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) ThrowFileError(what.c_str(), name, errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes. If 4096 of 10000 are taken, the next round starts
    // at offset 4096 with 5904 left.
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      // Saved first, since close may overwrite errno and the message would then give the wrong
      // reason.
      const int error = errno;
      ::close(fd);
      ThrowFileError(what.c_str(), name, error);
    }
    done += static_cast<std::size_t>(written);
  }
  // Some file systems report a failed write only at close, so its result counts as well.
  if (::close(fd) != 0) ThrowFileError(what.c_str(), name, errno);
}

// An output file that cannot be written is a usage error before anything
// starts, not a surprise at the end of the run. Nothing is created here.
void RequireWritableFile(const char* option, const std::string& name) {
  const std::string what = std::string("cannot write ") + option;
  if (name.empty()) return;
  if (IsFolder(name)) ThrowFileError(what.c_str(), name, EISDIR);
  // An existing file is opened without O_TRUNC, so the probe leaves its contents as they were.
  if (::access(name.c_str(), F_OK) == 0) {
    // Without blocking: a FIFO that no program reads is refused, not waited on
    // before the screen has even started.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // ENXIO is also what a device file without its device gives, hence the second look at the file
    // type.
    if (fd < 0 && errno == ENXIO && IsFifo(name))
      throw LaunchError(what + " " + name + ": a FIFO that no program reads");
    if (fd < 0) ThrowFileError(what.c_str(), name, errno);
    ::close(fd);
    return;
  }
  // Making a new file needs write and search permission on its folder. A bare "out.txt" has an
  // empty parent path, which stands for the current folder.
  const std::string folder = std::filesystem::path(name).parent_path().string();
  if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)
    ThrowFileError(what.c_str(), name, errno);
}

void RequireWritableOutputs(const LaunchOptions& options) {
  if (options.headless) {
    RequireWritableFile("--screen", options.screen_file);
    RequireWritableFile("--attrs", options.attrs_file);
    RequireWritableFile("--sound-log", options.sound_log_file);
    RequireWritableFile("--frames", options.frames_file);
  }
  // Applies to both back ends, but only to a name the user gave; the default PRINTER.TXT is not
  // checked here.
  if (options.printer_file_given) RequireWritableFile("--printer", options.printer_file);
}

// The blank goes in only once there is text before it: "/S" and "A" give "/S A", and no arguments
// give an empty tail.
std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string tail;
  for (const std::string& argument : arguments) tail += (tail.empty() ? "" : " ") + argument;
  return tail;
}

SystemClock LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 92 and 8 become 1992 and 9.
  return SystemClock{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::unique_ptr<Platform> CreateHeadless(const LaunchOptions& options) {
  HeadlessPlatform::Options settings;
  settings.mouse = options.mouse;
  settings.clock = StartingClock(options);
  settings.print_encoding = options.print_encoding;
  settings.print_command = options.print_command;
  auto platform = std::make_unique<HeadlessPlatform>(settings);
  if (!options.keys_file.empty()) platform->LoadScript(ReadWholeFile(options.keys_file));
  if (!options.frames_file.empty()) platform->RecordFrames();
  // The sign must be tested before the cast: -1 as an unsigned 32-bit number would be tick
  // 4294967295.
  if (options.printer_ready_tick < 0)
    platform->SetPrinterNeverReady();
  else
    platform->SetPrinterReadyFromTick(static_cast<std::uint32_t>(options.printer_ready_tick));
  return platform;
}

// The files are written one after another, and the first that fails throws, so those after it are
// not written.
void FinishHeadless(HeadlessPlatform& platform, const LaunchOptions& options) {
  platform.ShowPage();  // the page at the end, as a terminal shows it last
  WriteWholeFile("--screen", options.screen_file, platform.ScreenText());
  WriteWholeFile("--attrs", options.attrs_file, platform.AttrText());
  WriteWholeFile("--sound-log", options.sound_log_file, platform.SoundLog());
  WriteWholeFile("--frames", options.frames_file, platform.FramesText());
  // The file name has a default and is not empty when the option is absent, so the flag has to
  // tell whether the output was asked for.
  if (options.printer_file_given)
    WriteWholeFile("--printer", options.printer_file, platform.Printed());
}

}  // namespace

// Date and time are replaced independently. With only --date 1992-09-06 at 14:30:05, the result is
// that day at 14:30:05. Each call reads the system clock anew.
SystemClock StartingClock(const LaunchOptions& options) {
  SystemClock clock = LocalNow();
  if (options.date) {
    clock.year = options.date->year;
    clock.month = options.date->month;
    clock.day = options.date->day;
  }
  if (options.time) {
    clock.hour = options.time->hour;
    clock.minute = options.time->minute;
    clock.second = options.time->second;
  }
  return clock;
}

LaunchOptions ParseLaunchOptions(int argc, char** argv) {
  LaunchOptions options;
  const std::vector<OptionSpec> specs = Specs(options);
  const CommandLine line = ParseCommandLine(ArgumentWords(argc, argv), specs);
  // Waits until the whole line is parsed, so --keys may stand before --headless.
  if (!options.headless) RequireNoHeadlessOptions(line);
  options.program_arguments = line.arguments;
  return options;
}

std::string LaunchOptionsHelp() {
  // The table needs an object for its handlers to refer to, though no option is being set here.
  LaunchOptions unused;
  return "Options:\n" + OptionsHelp(Specs(unused)) +
         "\nKeys: F1-F10 can also be typed as Alt+1 ... Alt+9, Alt+0 (or Esc and the\n"
         "digit together), for terminals that keep F1 or F10 for themselves (GNOME\n"
         "Terminal, xfce4-terminal).\n";
}

std::unique_ptr<Platform> CreatePlatform(const LaunchOptions& options) {
  // Must stay ahead of creating the back end: a bad output name is then reported while the
  // terminal is still untouched.
  RequireWritableOutputs(options);
  std::unique_ptr<Platform> platform =
      options.headless ? CreateHeadless(options) : CreateTerminalPlatform(options);
  platform->SetCommandTail(JoinArguments(options.program_arguments));
  return platform;
}

void FinishPlatform(Platform& platform, const LaunchOptions& options) {
  // Goes by the real type of the object and not by options.headless, so the cast and the finishing
  // step cannot disagree.
  if (auto* headless = dynamic_cast<HeadlessPlatform*>(&platform))
    FinishHeadless(*headless, options);
  else
    FinishTerminalPlatform(platform);
}

}  // namespace sss
