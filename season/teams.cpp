/*
 * Maps team numbers to names and back, and chart positions to teams. Numbers outside 1..28 are not
 * errors here: lookups answer with an empty name, no team or 0, and the caller has to test for
 * that.
 */
#include "season/teams.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace sss {
namespace {

// Slot 0 is empty so that a team number is its own index: TeamTable[7] is "NY Gnts".
constexpr std::array<std::string_view, kTeamCount + 1> TeamTable = {
    "",        "San Francisco", "Chicago",     "Indianapolis", "Denver",     "Philadelphia",
    "Atlanta", "NY Gnts",       "Phoenix",     "Cincinnati",   "NY Jts",     "LA Rms",
    "Detroit", "Miami",         "New England", "Houston",      "Green Bay",  "Dallas",
    "LA Rdrs", "Seattle",       "Tampa Bay",   "Cleveland",    "Minnesota",  "Washington",
    "Buffalo", "Pittsburgh",    "San Diego",   "New Orleans",  "Kansas City"};

// NFC teams first, then AFC, each in alphabetical order of the full team name.
constexpr std::array<TeamIndex, kTeamCount> ConferenceChartOrder = {
    6,  2, 17, 12, 16, 11, 22, 27, 7,  5,  8,  1,  20, 23,   // NFC
    24, 9, 21, 4,  15, 3,  28, 18, 13, 14, 10, 25, 26, 19};  // AFC

bool ValidTeam(int team) { return team >= 1 && team <= kTeamCount; }

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Passing both ends makes names of different length unequal instead of reading too far.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view TeamName(TeamIndex team) { return ValidTeam(team) ? TeamTable[team] : ""; }

std::string UpperTeamName(TeamIndex team) {
  std::string name(TeamName(team));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::optional<TeamIndex> FindTeam(std::string_view text) {
  const std::string_view wanted = Trimmed(text);
  int number = 0;
  const auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), number);
  // The whole text must be digits to count as a number; "7x" goes on to the name search.
  if (!wanted.empty() && error == std::errc() && end == wanted.data() + wanted.size()) {
    // Checked while still an int: narrowed first, 65537 would become team 1.
    if (!ValidTeam(number)) return std::nullopt;
    return static_cast<TeamIndex>(number);
  }
  // Starts at 1 so that empty text cannot match the empty slot 0.
  for (int team = 1; team <= kTeamCount; ++team) {
    if (SameIgnoringCase(TeamTable[team], wanted)) return static_cast<TeamIndex>(team);
  }
  return std::nullopt;
}

TeamIndex ConferenceChartTeam(int position) {
  // Position 1 reads entry 0, Atlanta; position 15 reads entry 14, Buffalo. ValidTeam serves here
  // because positions share the range 1..28.
  return ValidTeam(position) ? ConferenceChartOrder[position - 1] : 0;
}

}  // namespace sss
