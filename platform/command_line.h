#pragma once
// The command line of both programs, read as GNU programs read theirs:
// "--name=value" or "--name value", a long name shortened to any start that
// names one option only (of the command given, for a program of commands),
// one-letter switches ("-h"), "--" ending the options, options anywhere among
// the arguments, and the last value of an option given twice winning (so that
// an alias can be overridden).
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sss {

// A command line refused: the reason in one line, without the program's
// name. The program prints "PROG: reason (see --help)" and ends with status 2.
struct CommandLineError : std::runtime_error {
  explicit CommandLineError(const std::string& reason, std::string command_met = "")
      : std::runtime_error(reason), command(std::move(command_met)) {}
  // For a program of commands: the first argument met before the fault, so
  // that the hint can name that command's help.
  std::string command;
};

// "PROG: reason (see HELP)", the one line a usage error prints.
std::string UsageLine(const std::string& program, const std::string& reason,
                      const std::string& help);

struct OptionSpec {
  std::string name;        // the long name, without "--"
  char short_name = 0;     // a one-letter switch ("-h"); 0: none
  int values = 0;          // the words it takes: 0 (a switch), 1, or 2 ("--weeks VN HN")
  std::string value_name;  // for the help: "FILE", "VN HN"
  std::string help;
  // Checks the values where they are given and keeps them; throws
  // CommandLineError naming the option.
  std::function<void(const std::vector<std::string>& values)> take;
  // The commands it belongs to, for a program of commands; empty: every one.
  std::vector<std::string> commands;
};

// The options given point into the specs read with: keep those alive.
struct CommandLine {
  std::vector<std::string> arguments;    // every word that is not an option, in order
  std::vector<const OptionSpec*> given;  // the options given, in order
};

// argv[1] on, as words.
std::vector<std::string> ArgumentWords(int argc, char** argv);

// Reads the words with `specs`, calling each option's `take` as it is met.
// Once the first argument (the command) is met, a shortened name is matched
// against that command's options first. Throws CommandLineError.
CommandLine ParseCommandLine(const std::vector<std::string>& words,
                             const std::vector<OptionSpec>& specs);

// For a program of commands (the first argument): refuses an option given
// that does not belong to `command`.
void RequireOptionsOf(const CommandLine& line, const std::string& command);

// The lines --version prints: the program, its version, its copyright and
// licence, as GNU programs print them.
std::string VersionText(const std::string& program, const std::string& version);

// Refuses the value of a folder option (--dir) that is not a folder.
void RequireFolder(const std::string& option, const std::string& value);

// The options' part of a help text: one option a line, its text from
// column 30 on, wrapped within 80 columns.
std::string OptionsHelp(const std::vector<OptionSpec>& specs);

}  // namespace sss
