#pragma once
// Team statistics as CSV (RFC 4180): the header line
//   team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against
// then one row per team, a team being its number or its name. Read, checked
// whole, and stored the way the statistics entry stores typed figures.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/csv.h"
#include "season/real_season.h"
#include "season/records.h"

namespace sss {

inline constexpr int kLargestEnteredFigure = 9999;  // four digits, as the entry's field takes

struct StatisticsRow {
  TeamIndex team = 0;
  std::array<std::optional<int>, 6> figures{};  // the order of F1..F6; empty: left as stored
};

struct StatisticsCsv {
  std::vector<StatisticsRow> rows;
  std::vector<CsvFault> faults;  // in line order; any fault refuses the whole file
};

StatisticsCsv ParseStatisticsCsv(std::string_view text);
std::string StatisticsCsvText(const std::vector<StatisticsRow>& rows);

// Weekly: the figures are added to the stored ones. Year to date: they
// replace them, a 0 keeping the stored figure as the entry does. An empty
// field leaves its figure as stored in either view.
enum class StatisticsView { kWeekly, kYearToDate };

// Every row's team record rewritten (F1..F6, A kept) and landed in one commit.
void StoreStatistics(SeasonFile& file, const std::vector<StatisticsRow>& rows, StatisticsView view);

// Week 1..17 of the real season as import rows: each playing team's yards for
// and against in its game of the week, points 0 (the review adds the scores).
std::vector<StatisticsRow> RealWeekRows(const std::vector<RealSeasonGame>& season, int week);

// The real season through week 1..17 as year-to-date import rows: each team's
// yards summed over its games so far, points empty (the review adds the
// scores). Imported as totals it replaces the yards, so importing it again
// changes nothing.
std::vector<StatisticsRow> RealTotalsRows(const std::vector<RealSeasonGame>& season, int week);

}  // namespace sss
