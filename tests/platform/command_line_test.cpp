/*
 * Checks how command-line words are split into options, their values and plain arguments, what a
 * refusal says, and how the version and help texts are laid out. The first two tables of cases go
 * through Parse, whose handlers note what they receive, so that a test compares plain strings.
 * Tests about the command an option belongs to build their own specs, as those in Parse name no
 * commands.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <map>

namespace sss {
namespace {

// What a parse kept: each option's values joined by spaces, the arguments
// joined by '|'; or the error's text.
struct Outcome {
  std::map<std::string, std::string> kept;
  std::string arguments;
  // Empty when the parse went through. After a refusal the arguments stay empty, since they are
  // copied only once ParseCommandLine has returned.
  std::string error;
};

Outcome Parse(const std::vector<std::string>& words) {
  Outcome outcome;
  // Makes a handler for one option. It writes through a reference to the local outcome, so the
  // handlers must not outlive this call.
  auto keep = [&outcome](const char* name) {
    return [&outcome, name](const std::vector<std::string>& values) {
      std::string joined;
      for (const std::string& value : values) joined += (joined.empty() ? "" : " ") + value;
      // Assigned, not appended, so a repeated option leaves its last values: 1 and then 2 for
      // --spread keeps "2".
      outcome.kept[name] = joined;
    };
  };
  // The third field is how many values the option takes. One name here, previous-year, is also the
  // beginning of another, so a full name has to win over a longer match while --prev stays
  // ambiguous.
  const std::vector<OptionSpec> specs = {
      {"help", 'h', 0, "", "", keep("help"), {}},
      {"version", 0, 0, "", "", keep("version"), {}},
      {"spread", 0, 1, "S", "", keep("spread"), {}},
      {"weeks", 0, 2, "VN HN", "", keep("weeks"), {}},
      {"previous-year", 0, 0, "", "", keep("previous-year"), {}},
      {"previous-year-weeks", 0, 1, "K", "", keep("previous-year-weeks"), {}},
      {"hfa",
       0,
       1,
       "F",
       "",
       [](const std::vector<std::string>& values) {
         // A handler's own refusal leaves ParseCommandLine as the same kind of error as the
         // parser's, so one catch serves both.
         if (values[0] != "3") throw CommandLineError("--hfa wants 3, not " + values[0]);
       },
       {}},
  };
  try {
    const CommandLine line = ParseCommandLine(words, specs);
    for (const std::string& argument : line.arguments)
      outcome.arguments += (outcome.arguments.empty() ? "" : "|") + argument;
  } catch (const CommandLineError& error) {
    outcome.error = error.what();
  }
  return outcome;
}

TEST(CommandLine, ReadsAsGnuProgramsDo) {
  // An option that wants a value takes the next word even when it starts with a dash, and a value
  // after = counts as the first: --weeks=1 2 gives "1 2".
  const struct {
    std::vector<std::string> words;
    std::string option, value, arguments;
  } cases[] = {
      {{"--spread=-3"}, "spread", "-3", ""},
      {{"--spread", "-3"}, "spread", "-3", ""},
      {{"--spread="}, "spread", "", ""},
      {{"1", "2", "--spread", "7", "x"}, "spread", "7", "1|2|x"},
      {{"--weeks", "1", "2", "3"}, "weeks", "1 2", "3"},
      {{"--weeks=1", "2"}, "weeks", "1 2", ""},
      {{"-h", "predict"}, "help", "", "predict"},
      {{"predict", "--help"}, "help", "", "predict"},
      {{"--vers"}, "version", "", ""},
      {{"--previous-year"}, "previous-year", "", ""},
      {{"--previous-year-w", "2"}, "previous-year-weeks", "2", ""},
      {{"--", "--spread", "-h", "-"}, "", "", "--spread|-h|-"},
      {{"-", "/S"}, "", "", "-|/S"},
      {{"-hh"}, "help", "", ""},
      // The last value wins, as in GNU tools, so that an alias can be overridden.
      {{"--spread", "1", "--spread=2"}, "spread", "2", ""},
      {{"--weeks", "1", "2", "x", "--weeks", "3", "4"}, "weeks", "3 4", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    // Not const, because operator[] on the map may insert.
    Outcome outcome = Parse(c.words);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.arguments, c.arguments);
    if (!c.option.empty()) {
      EXPECT_EQ(outcome.kept[c.option], c.value);
    }
  }
}

TEST(CommandLine, RefusesWithOneLineNamingTheOption) {
  // The first fault met is the one reported: --hfa=2 is refused by its handler before --colour is
  // looked at, and in -hx the h is accepted and the x named.
  const struct {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"--colour"}, "unknown option --colour"},
      {{"-x"}, "unknown option -x"},
      {{"-hx"}, "unknown option -x"},
      {{"-3"}, "unknown option -3"},
      {{"--spread"}, "--spread needs a value: S"},
      {{"--weeks", "1"}, "--weeks needs two values: VN HN"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--prev"}, "option --prev is ambiguous; it could be --previous-year --previous-year-weeks"},
      {{"--hfa", "4"}, "--hfa wants 3, not 4"},
      {{"x", "--hfa=2", "--colour"}, "--hfa wants 3, not 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    EXPECT_EQ(Parse(c.words).error, c.error);
  }
}

TEST(CommandLine, OptionsOfAnotherCommandAreRefused) {
  // Neither option has a handler, yet both must parse and be remembered in the line. An empty
  // command list, as for help, fits whichever command is asked about.
  const std::vector<OptionSpec> specs = {{"json", 0, 0, "", "", nullptr, {"show", "predict"}},
                                         {"help", 'h', 0, "", "", nullptr, {}}};
  const CommandLine line = ParseCommandLine({"real-week", "1", "--json", "-h"}, specs);
  EXPECT_NO_THROW(RequireOptionsOf(line, "show"));
  try {
    RequireOptionsOf(line, "real-week");
    // Reached only when nothing was thrown; without it a missing refusal would pass unnoticed.
    ADD_FAILURE() << "--json accepted for real-week";
  } catch (const CommandLineError& error) {
    EXPECT_STREQ(error.what(), "option --json does not belong to real-week");
  }
}

// A shortened name is read among the options of the command given (the first
// argument) before the others; the fault names that command for its help.
TEST(CommandLine, ShortenedNamesAreMatchedInTheCommandGiven) {
  std::string kept;
  auto keep = [&kept](const char* name) {
    return [&kept, name](const std::vector<std::string>&) { kept = name; };
  };
  // With predict given, --s can only be spread, and with ratings only start. With backtest, --st
  // fits both stake and start. Before a command has been read, --s fits four names.
  const std::vector<OptionSpec> specs = {
      {"spread", 0, 1, "S", "", keep("spread"), {"predict"}},
      {"stake", 0, 1, "S", "", keep("stake"), {"backtest"}},
      {"svg", 0, 1, "FILE", "", keep("svg"), {"backtest"}},
      {"start", 0, 1, "FILE", "", keep("start"), {"backtest", "ratings"}},
      {"json", 0, 0, "", "", keep("json"), {"show"}},
  };
  const struct {
    std::vector<std::string> words;
    std::string kept, error, command;
  } cases[] = {
      {{"predict", "1", "2", "--s", "-3"}, "spread", "", ""},
      {{"ratings", "--s=x"}, "start", "", ""},
      {{"backtest", "--st", "1"},
       "",
       "option --st is ambiguous; it could be --stake --start",
       "backtest"},
      // Another command's option is found, for the command to refuse it.
      {{"predict", "--j"}, "json", "", ""},
      {{"--s", "1", "predict"},
       "",
       "option --s is ambiguous; it could be --spread --stake --svg "
       "--start",
       ""},
      {{"predict", "--x"}, "", "unknown option --x", "predict"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    // The handlers share this one string, so a name left by the case before would be taken for
    // this one's.
    kept.clear();
    try {
      ParseCommandLine(c.words, specs);
      // Fails a case that expected an error but parsed; the catch below likewise fails one that
      // expected none.
      EXPECT_EQ(c.error, "");
      EXPECT_EQ(kept, c.kept);
    } catch (const CommandLineError& error) {
      EXPECT_EQ(error.what(), c.error);
      EXPECT_EQ(error.command, c.command);
    }
  }
}

TEST(CommandLine, VersionNamesTheCopyrightAndTheLicence) {
  const std::string text = VersionText("sss", "1.2.3");
  EXPECT_TRUE(text.starts_with("sss (Sunday Spread Sage) 1.2.3\nCopyright (C) ")) << text;
  EXPECT_NE(text.find("\nLicense Expat"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("There is NO WARRANTY, to the extent permitted by law.\n")) << text;
}

TEST(CommandLine, HelpFitsEightyColumns) {
  // The second option's left part is 6 + 15 + 1 + 10 = 32 characters, past column 30 where
  // descriptions start, so it must stand on a line of its own.
  const std::vector<OptionSpec> specs = {
      {"help", 'h', 0, "", "show this help and end", nullptr, {}},
      {"print-command",
       0,
       1,
       "\"CMD ARGS\"",
       "pipe each printed page to a spooler command such as lp, one job a page, instead of "
       "appending to PRINTER.TXT",
       nullptr,
       {}}};
  const std::string help = OptionsHelp(specs);
  EXPECT_EQ(help.substr(0, help.find('\n')),
            "  -h, --help                  show this help and end");
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(help.find("\n      --print-command \"CMD ARGS\"\n"), std::string::npos) << help;
}

}  // namespace
}  // namespace sss
