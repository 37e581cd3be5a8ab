/*
 * Matches argument words against a table of options and builds help and error texts from the same
 * table. Reader goes through the words once and runs an option's take as soon as it is read, so an
 * error in a later word comes after earlier options have taken effect. Parsing accepts options of
 * all commands; RequireOptionsOf is the separate step that refuses those of another command. The
 * result points into the table, which must therefore outlive it.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace sss {
namespace {

std::string LongName(const OptionSpec& spec) { return "--" + spec.name; }

// An option that lists no commands belongs to all of them.
bool BelongsTo(const OptionSpec& spec, const std::string& command) {
  const auto& commands = spec.commands;
  return commands.empty() || std::find(commands.begin(), commands.end(), command) != commands.end();
}

// The exact name, else the one option whose name starts so: among the
// command's own options first, so that "--s" of one command is not
// ambiguous with another command's "--stake".
const OptionSpec& FindLong(const std::vector<OptionSpec>& specs, const std::string& name,
                           const std::string& command) {
  std::vector<const OptionSpec*> starting, starting_here;
  for (const OptionSpec& spec : specs) {
    // An exact name wins at once, even if it also begins a longer option's name.
    if (spec.name == name) return spec;
    if (!spec.name.starts_with(name)) continue;
    starting.push_back(&spec);
    if (BelongsTo(spec, command)) starting_here.push_back(&spec);
  }
  // If none of the command's own options match, the others stay in play, so RequireOptionsOf can
  // later say that the option belongs elsewhere. Before the command word has been read, only
  // options open to all commands count as its own.
  if (!starting_here.empty()) starting = starting_here;
  if (starting.size() == 1) return *starting.front();
  if (starting.empty()) throw CommandLineError("unknown option --" + name);
  std::string names;
  for (const OptionSpec* spec : starting) names += " " + LongName(*spec);
  throw CommandLineError("option --" + name + " is ambiguous; it could be" + names);
}

// Letters can be joined in one word, which leaves no room for values, so an option that needs one
// is not found by its letter.
const OptionSpec& FindShort(const std::vector<OptionSpec>& specs, char letter) {
  for (const OptionSpec& spec : specs)
    if (spec.short_name == letter && spec.values == 0) return spec;
  throw CommandLineError(std::string("unknown option -") + letter);
}

std::string ValuesWanted(const OptionSpec& spec) {
  return LongName(spec) + (spec.values == 1 ? " needs a value: " : " needs two values: ") +
         spec.value_name;
}

class Reader {
 public:
  Reader(const std::vector<std::string>& words, const std::vector<OptionSpec>& specs)
      : words_(words), specs_(specs) {}

  // An error raised without a command gets the first argument read so far, so the catcher knows
  // which command was meant.
  CommandLine Read() {
    try {
      return ReadWords();
    } catch (const CommandLineError& error) {
      if (!error.command.empty()) throw;
      throw CommandLineError(error.what(), Command());
    }
  }

 private:
  CommandLine ReadWords() {
    bool options_ended = false;
    // The position is a member because ReadLong moves it on past the values it takes.
    for (next_ = 0; next_ < words_.size();) {
      const std::string& word = words_[next_++];
      // After "--" each word is an argument, even one that begins with a dash.
      if (options_ended || !IsOption(word)) {
        line_.arguments.push_back(word);
      } else if (word == "--") {
        options_ended = true;
      } else if (word[1] == '-') {
        ReadLong(word.substr(2));
      } else {
        for (char letter : word.substr(1)) Take(FindShort(specs_, letter), {});
      }
    }
    return line_;
  }

  std::string Command() const { return line_.arguments.empty() ? "" : line_.arguments.front(); }

  // "-" alone names standard input, an argument.
  static bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

  void ReadLong(std::string name) {
    std::vector<std::string> values;
    // Only the first '=' splits, so "--name=a=b" gives the value "a=b". An option with two values
    // takes the second from the next word.
    const std::size_t equals = name.find('=');
    if (equals != std::string::npos) {
      values.push_back(name.substr(equals + 1));
      name.erase(equals);
    }
    const OptionSpec& spec = FindLong(specs_, name, Command());
    if (spec.values == 0 && !values.empty())
      throw CommandLineError(LongName(spec) + " takes no value");
    while (static_cast<int>(values.size()) < spec.values) {
      if (next_ >= words_.size()) throw CommandLineError(ValuesWanted(spec));
      // The word is taken as it stands, so a value may begin with a dash, as a negative number
      // does.
      values.push_back(words_[next_++]);
    }
    Take(spec, values);
  }

  // Given twice, the later value is kept, as the take of each overwrites.
  void Take(const OptionSpec& spec, const std::vector<std::string>& values) {
    if (spec.take) spec.take(values);
    // Recorded even without a take, since RequireOptionsOf works from this list.
    line_.given.push_back(&spec);
  }

  // Held by reference, so both must live as long as the Reader.
  const std::vector<std::string>& words_;
  const std::vector<OptionSpec>& specs_;
  std::size_t next_ = 0;
  CommandLine line_;
};

std::string OptionColumn(const OptionSpec& spec) {
  std::string text = spec.short_name ? std::string("  -") + spec.short_name + ", " : "      ";
  text += LongName(spec);
  if (!spec.value_name.empty()) text += " " + spec.value_name;
  return text;
}

}  // namespace

std::string UsageLine(const std::string& program, const std::string& reason,
                      const std::string& help) {
  return program + ": " + reason + " (see " + help + ")";
}

std::vector<std::string> ArgumentWords(int argc, char** argv) {
  // The program's name is skipped, and an argc of 0 gives an empty list too.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

CommandLine ParseCommandLine(const std::vector<std::string>& words,
                             const std::vector<OptionSpec>& specs) {
  return Reader(words, specs).Read();
}

void RequireOptionsOf(const CommandLine& line, const std::string& command) {
  for (const OptionSpec* spec : line.given) {
    if (!BelongsTo(*spec, command))
      throw CommandLineError("option " + LongName(*spec) + " does not belong to " + command,
                             command);
  }
}

std::string VersionText(const std::string& program, const std::string& version) {
  return program + " (Sunday Spread Sage) " + version +
         "\n"
         "Copyright (C) 2026 Seed 2f06406d maintainers\n"
         "License Expat (the MIT licence): <https://spdx.org/licenses/MIT.html>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

void RequireFolder(const std::string& option, const std::string& value) {
  std::error_code error;
  // With the error code the test doesn't throw: a path that can't be examined is reported like one
  // that is not a folder.
  if (!std::filesystem::is_directory(value, error))
    throw CommandLineError(option + " wants a folder, not \"" + value + "\"");
}

std::string OptionsHelp(const std::vector<OptionSpec>& specs) {
  constexpr std::size_t kTextColumn = 30;
  constexpr std::size_t kWidth = 79;
  std::ostringstream help;
  for (const OptionSpec& spec : specs) {
    std::string line = OptionColumn(spec);
    // An option too long for its column gets its text on the next line.
    if (line.size() >= kTextColumn) {
      help << line << "\n";
      line.clear();
    }
    line.resize(kTextColumn, ' ');
    // Reading word by word drops the line breaks and repeated blanks of the help text, which is
    // then wrapped anew.
    std::istringstream words(spec.help);
    bool line_has_text = false;
    for (std::string word; words >> word;) {
      // The 1 is the blank before the word. A line without text takes its word whatever the
      // length, so a word over 49 characters runs past the edge and leaves no empty line before
      // it.
      if (line_has_text && line.size() + 1 + word.size() > kWidth) {
        help << line << "\n";
        line = std::string(kTextColumn, ' ');
        line_has_text = false;
      }
      line += (line_has_text ? " " : "") + word;
      line_has_text = true;
    }
    // Writes the last line, or the option alone when its help is empty.
    help << line << "\n";
  }
  return help.str();
}

}  // namespace sss
