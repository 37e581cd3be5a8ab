#include "review/ats_record.h"

#include <cctype>
#include <optional>

namespace sss {
namespace {

struct AtsCounts {
  int wins = 0;
  int losses = 0;
  int ties = 0;
};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The digits from `at`, which then points past them; nothing when there are none.
// The field is eight characters, so a count never overflows.
std::optional<int> ReadCount(const std::string& text, std::size_t& at) {
  if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
  int value = 0;
  while (at < text.size() && IsDigit(text[at])) value = value * 10 + (text[at++] - '0');
  return value;
}

bool ReadHyphen(const std::string& text, std::size_t& at) {
  if (at >= text.size() || text[at] != '-') return false;
  ++at;
  return true;
}

// Three counts joined by hyphens, left-justified and blank-filled.
std::optional<AtsCounts> ParseAtsRecord(const std::string& text) {
  std::size_t at = 0;
  const std::optional<int> wins = ReadCount(text, at);
  if (!wins || !ReadHyphen(text, at)) return std::nullopt;
  const std::optional<int> losses = ReadCount(text, at);
  if (!losses || !ReadHyphen(text, at)) return std::nullopt;
  const std::optional<int> ties = ReadCount(text, at);
  if (!ties || text.find_first_not_of(' ', at) != std::string::npos) return std::nullopt;
  return AtsCounts{*wins, *losses, *ties};
}

}  // namespace

std::string AtsRecordAfter(const std::string& text, TeamSide team, Cover cover) {
  AtsCounts counts = ParseAtsRecord(text).value_or(AtsCounts{});
  if (cover == Cover::Push) {
    ++counts.ties;
  } else if ((cover == Cover::Home) == (team == TeamSide::Home)) {
    ++counts.wins;
  } else {
    ++counts.losses;
  }
  return std::to_string(counts.wins) + "-" + std::to_string(counts.losses) + "-" +
         std::to_string(counts.ties);
}

}  // namespace sss
