#pragma once
// The league's 28 teams and the shape of the season.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sss {

using TeamIndex = std::int16_t;  // 1..28; 0 only in a file, for an empty slot
constexpr int kTeamCount = 28;
constexpr int kMaxWeekGames = 14;

std::string_view TeamName(TeamIndex team);
std::string UpperTeamName(TeamIndex team);  // how a home team is shown
// A team from its index ("7") or its table name in any case ("ny jts");
// none when nothing matches.
std::optional<TeamIndex> FindTeam(std::string_view text);
// Whether two names differ at most in the case of their letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Position 1..28 of the against-the-spread chart (1..14 one conference,
// 15..28 the other).
TeamIndex ConferenceChartTeam(int position);

// 1..28 -> 3 (may be picked) or 0 (picked); entry 0 unused.

}  // namespace sss
