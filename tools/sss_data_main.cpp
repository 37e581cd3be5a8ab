// sss-data: creates season folders and reads their data files.
#include <iostream>
#include <sstream>

#include "season/records.h"
#include "tools/sss_data.h"

namespace sss::data_tool {
namespace {

constexpr int kRefusedExit = 2;

constexpr const char* kUsage =
    "Usage: sss-data [--dir DIR] COMMAND\n"
    "\n"
    "Commands:\n"
    "  init DIR                    make DIR a new season folder with the shipped files\n"
    "  show [teams|settings|week|season|schedule|previous] [--json]\n"
    "                              the season folder's data files, decoded\n"
    "  predict VISITOR HOME --spread S --weeks VN HN [--hfa F] [--previous-year] [--json]\n"
    "                              the forecast of one game; a team is its number or\n"
    "                              its name (\"ny jts\"); S is the home team's spread\n"
    "\n"
    "The season folder is the current folder unless --dir names another.\n";

void SetOnce(std::string& option, const std::string& name, const std::string& value) {
  if (!option.empty()) throw UsageError("option " + name + " given twice");
  if (value.empty()) throw UsageError("option " + name + " needs a value");
  option = value;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  bool folder_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError("option " + word + " needs a value");
      return argv[++i];
    };
    if (word == "--dir") {
      if (folder_given) throw UsageError("option --dir given twice");
      options.folder = value();
      folder_given = true;
    } else if (word == "--json") {
      options.json = true;
    } else if (word == "--previous-year") {
      options.previous_year = true;
    } else if (word == "--spread") {
      SetOnce(options.spread, word, value());
    } else if (word == "--hfa") {
      SetOnce(options.home_field, word, value());
    } else if (word == "--weeks") {
      if (!options.weeks.empty()) throw UsageError("option --weeks given twice");
      options.weeks.push_back(value());
      options.weeks.push_back(value());
    } else if (word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9') &&
               word[1] != '.') {
      throw UsageError("unknown option " + word + " (see sss-data --help)");
    } else {
      options.words.push_back(word);
    }
  }
  return options;
}

void Run(const Options& options, std::ostream& out) {
  if (options.words.empty()) throw UsageError("no command given (see sss-data --help)");
  const std::string& command = options.words[0];
  if (command == "init") return RunInit(options, out);
  if (command == "show") return RunShow(options, out);
  if (command == "predict") return RunPredict(options, out);
  throw UsageError("unknown command \"" + command + "\" (see sss-data --help)");
}

}  // namespace
}  // namespace sss::data_tool

int main(int argc, char** argv) {
  using namespace sss::data_tool;
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  try {
    std::ostringstream out;
    Run(ParseOptions(argc, argv), out);
    std::cout << out.str();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "sss-data: " << error.what() << "\n";
    return kRefusedExit;
  }
}
