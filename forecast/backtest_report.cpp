/*
 * Turns a finished BacktestResult into the forms a reader gets: a text table, JSON of the records,
 * CSV or JSON of the games, and SVG charts. The exported functions build and return strings, keep
 * no state between calls and leave the result unchanged. Small formatters for money, percentages
 * and intervals are shared by table and chart, so both show the same figures. Names, keys and
 * colours come from kStrategies, and a judged slot is turned into its row by the Judged functions,
 * with the closing line handled apart. The charts are assembled front to back, and what is written
 * later covers what came before.
 */
#include "forecast/backtest_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "forecast/least_squares.h"
#include "forecast/text_columns.h"
#include "season/dates.h"

namespace sss {
namespace {

// Money to the cent, as dollars are shown.
double Cents(double money) { return std::round(money * 100) / 100; }

// Works from the right end, so an inserted comma does not shift the places still to be visited:
// 1234567 becomes 1234,567 and then 1,234,567. The argument must not be negative, because a minus
// sign would be counted as a digit.
std::string Grouped(long long whole) {
  std::string digits = std::to_string(whole);
  // The signed index matters: with fewer than three digits it starts below zero and the loop is
  // skipped, where an unsigned one would wrap round.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

}  // namespace

// "+1,220.00", "-55.00", "0.00".
std::string MoneyText(double money) {
  // Rounds to whole cents first and works in integers from there, so dollars and fraction cannot
  // disagree: 0.999 is 100 cents and gives +1.00.
  const long long cents = std::llround(std::fabs(money) * 100);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%02lld", cents % 100);
  // The sign is decided on the rounded cents, so a loss of 0.004 shows as 0.00 and not as -0.00.
  // Dollars and StakeText rely on zero being the one amount without a sign.
  const std::string sign = cents == 0 ? "" : money < 0 ? "-" : "+";
  return sign + Grouped(cents / 100) + fraction;
}

namespace {

// "$100", "$12.50".
std::string StakeText(double stake) {
  // Drops the leading plus sign of MoneyText, so the stake has to be a positive amount.
  const std::string money = MoneyText(stake).substr(1);
  return "$" + (money.ends_with(".00") ? money.substr(0, money.size() - 3) : money);
}

}  // namespace

// Won of the decided picks as the program's review shows a percentage: from
// the whole counts, truncated to one decimal (2 of 7 is 28.5), so that a
// week here reads as the program's own statistics of it.
std::string PercentText(int won, int lost) {
  // Without a decided pick there is no percentage, and the division below would be by zero.
  if (won + lost == 0) return "-";
  // Multiplying before dividing keeps the decimal in integer arithmetic: 2 of 3 is 2000 / 3 = 666
  // tenths, shown as 66.6 where rounding would give 66.7.
  const long long tenths = 1000LL * won / (won + lost);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

namespace {

// One row for a week or a whole season. The widths 5, 6, 8, 9, 8 and 13 are those of the headings
// in kColumns, so a change to either has to be made in both.
std::string CountsRow(const std::string& label, std::size_t label_width, int won, int lost,
                      int pushed, int no_play, double money) {
  return Left(label, label_width) + Right(std::to_string(won), 5) + Right(std::to_string(lost), 6) +
         Right(std::to_string(pushed), 8) + Right(std::to_string(no_play), 9) +
         Right(PercentText(won, lost), 8) + Right(MoneyText(money), 13) + "\n";
}

constexpr const char* kColumns = "  Won  Lost  Pushed  No play   Win %        Money\n";

// The longest row name and two blanks.
constexpr std::size_t LabelWidth() {
  // Starts from the closing line's name because that one has no row in kStrategies, yet is printed
  // in the same label column. The longest name now is "Ratings (second opinion)" with 24
  // characters, which gives a width of 26.
  std::size_t longest = std::string_view(kLineName).size();
  for (const StrategyRow& row : kStrategies)
    longest = std::max(longest, std::string_view(row.name).size());
  return longest + 2;
}
constexpr std::size_t kLabelWidth = LabelWidth();

}  // namespace

// A record with no decided pick has no interval and shows a dash, as PercentText does for its
// percentage.
std::string IntervalText(std::optional<PercentInterval> interval) {
  if (!interval) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f-%.1f", interval->low, interval->high);
  return text;
}

std::string ChanceText(double chance) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", chance);
  return text;
}

namespace {

// What one season can show of each record: the range its win percentage
// might truly have, and how often luck alone would do as well.
std::string UncertaintyRows(const BacktestResult& result) {
  // The heading's columns are 8, 15 and 23 characters wide, matching the Right calls in the loop.
  std::string text =
      Left("How sure", kLabelWidth) + "   Win %   95% interval   Chance with no skill\n";
  for (const BacktestRecord& r : result.records) {
    text +=
        Left(r.name, kLabelWidth) + Right(PercentText(r.won, r.lost), 8) +
        Right(IntervalText(WilsonInterval95(r.won, r.lost)), 15) +
        Right(ChanceText(ChanceWithoutSkill(r.won, r.lost, result.settings.vigorish_percent)), 23) +
        "\n";
  }
  return text;
}

// The closing line is tested first because its slot is one past the end of kForecasters. Other
// slots go through the strategy to its row: slot 1 is kRatings, whose enum value 5 picks row 5,
// which holds as long as kStrategies keeps the enum's order.
const char* JudgedName(std::size_t slot) {
  return slot == kLineSlot ? kLineName : kStrategies[StrategySlot(kForecasters[slot])].name;
}

// For a forecaster this is the same key as its record's, which lets BacktestJson add the quality
// figures to the record already written.
const char* JudgedKey(std::size_t slot) {
  return slot == kLineSlot ? kLineKey : kStrategies[StrategySlot(kForecasters[slot])].json_key;
}

const char* JudgedColour(std::size_t slot) {
  return slot == kLineSlot ? "#000000" : kStrategies[StrategySlot(kForecasters[slot])].colour;
}

// The calibration table's column heads, short enough for four blocks.
constexpr std::array<const char*, kJudgedCount> kJudgedHeads = {"Program's pick", "Ratings",
                                                                "Least squares", "Closing line"};

std::string Decimals(double value, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

// A dash marks a value that does not exist, so an empty band is not mistaken for a rate of zero.
std::string OptionalDecimals(std::optional<double> value, int places) {
  return value ? Decimals(*value, places) : "-";
}

// Each forecaster's margins and probabilities against the real results,
// beside the closing line's; then how its probabilities bear out.
std::string HowGoodRows(const BacktestResult& result) {
  std::string text =
      Left("How good", kLabelWidth) + "   MAE   RMSE  Nearer than line   Brier  Log loss\n";
  // The judgements are kept because the calibration table prints them band by band across the
  // forecasters, after the first table has gone through them one by one.
  std::array<ForecastQuality, kJudgedCount> judged;
  for (std::size_t slot = 0; slot < kJudgedCount; ++slot) {
    const ForecastQuality& q = judged[slot] = JudgeForecaster(result, slot);
    text += Left(JudgedName(slot), kLabelWidth) + Right(Decimals(q.mae, 2), 6) +
            Right(Decimals(q.rmse, 2), 7) + Right(Decimals(q.nearer_than_line, 3), 18) +
            Right(Decimals(q.brier, 3), 8) + Right(Decimals(q.log_loss, 3), 10) + "\n";
  }
  text +=
      "\nCalibration: in each band of P(home win), the games, their mean P and the real\n"
      "home-win rate (a tie a half)\n" +
      Left("P(home win)", 12);
  for (const char* head : kJudgedHeads) text += Right(head, 16);
  text += "\n" + std::string(12, ' ');
  // Each block is 16 characters: 6 for the games and 5 for each of the two rates. The heads above
  // and the cells below use the same total, after a label of 12.
  for (std::size_t slot = 0; slot < kJudgedCount; ++slot) text += " games mean rate";
  text += "\n";
  // The labels are written by hand and the array takes its size from kCalibrationBins, so they
  // must be revised whenever the number or limits of the bins change.
  constexpr std::array<const char*, kCalibrationBins> kBands = {"0.0-0.2", "0.2-0.4", "0.4-0.6",
                                                                "0.6-0.8", "0.8-1.0"};
  for (std::size_t bin = 0; bin < kBands.size(); ++bin) {
    text += Left(kBands[bin], 12);
    for (const ForecastQuality& q : judged) {
      const CalibrationBin& b = q.calibration[bin];
      text += Right(std::to_string(b.games), 6) + Right(OptionalDecimals(b.mean_forecast, 2), 5) +
              Right(OptionalDecimals(b.home_win_rate, 2), 5);
    }
    text += "\n";
  }
  return text;
}

// An absent value becomes JSON null, which a reader can tell from a real 0. Both arms are spelled
// out as JSON values because the conditional operator needs a common type.
nlohmann::ordered_json OptionalJson(std::optional<double> value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// These keys end up in the same JSON object as those of RecordJson, so a name used there must not
// be used again here.
nlohmann::ordered_json QualityJson(const ForecastQuality& q) {
  nlohmann::ordered_json json;
  json["mae"] = q.mae;
  json["rmse"] = q.rmse;
  json["nearer_than_line"] = q.nearer_than_line;
  json["brier"] = q.brier;
  json["log_loss"] = q.log_loss;
  json["calibration"] = nlohmann::ordered_json::array();
  for (const CalibrationBin& b : q.calibration) {
    json["calibration"].push_back({{"games", b.games},
                                   {"mean_forecast", OptionalJson(b.mean_forecast)},
                                   {"home_win_rate", OptionalJson(b.home_win_rate)}});
  }
  return json;
}

// Zero weeks would otherwise read "in weeks 1-0". A setting of 4 gives "in weeks 1-4".
std::string PreviousYearText(const BacktestSettings& s) {
  return s.previous_year_weeks == 0 ? "never"
                                    : "in weeks 1-" + std::to_string(s.previous_year_weeks);
}

// An empty file name is the mark of the default ratings. The name is passed on as it stands; the
// chart escapes it later and BacktestJson replaces bytes that are not UTF-8.
std::string StartRatingsText(const BacktestSettings& s) {
  return s.start_ratings_file.empty() ? "1505 for every team" : "from " + s.start_ratings_file;
}

// Has no full stop, because the chart's caption uses it as a line while SettingsLine adds the stop
// itself.
std::string LeastSquaresText(const BacktestSettings& s) {
  return "Least squares: home field " + std::to_string(s.home_field) +
         " points, drawn toward 2/3 of the 1991 ratings";
}

std::string SettingsLine(const BacktestSettings& s) {
  // The fixed buffer takes just the parts of limited length, and snprintf would cut rather than
  // overrun it. The ratings file's name can be long, so it is joined below as a std::string.
  char text[300];
  std::snprintf(text, sizeof text,
                "Home-field advantage %d; last season's totals %s; vigorish %d%%;\n"
                "%s on every pick. Break-even: %.1f%% of decided picks.\n",
                s.home_field, PreviousYearText(s).c_str(), s.vigorish_percent,
                StakeText(s.stake).c_str(), BreakEvenPercent(s.vigorish_percent));
  // The parentheses make the right side a std::string first; without them this would try to add a
  // char array to a string literal, which does not compile.
  return text +
         ("Ratings: home field " + std::to_string(static_cast<int>(kRatingHomeField)) +
          " rating points; start of 1991: " + StartRatingsText(s) + ".\n") +
         LeastSquaresText(s) + ".\n";
}

// The counts are written as they are, while rates that need a decided pick are null when there is
// none. Each week's money is rounded to the cent on its own, so the weeks may add up to a cent or
// so away from the season's figure.
nlohmann::ordered_json RecordJson(const BacktestRecord& r, int vigorish_percent) {
  nlohmann::ordered_json json;
  json["won"] = r.won;
  json["lost"] = r.lost;
  json["pushed"] = r.pushed;
  json["no_play"] = r.no_play;
  const auto percent = r.WinPercent();
  json["win_percent"] = percent ? nlohmann::ordered_json(*percent) : nullptr;
  const auto interval = WilsonInterval95(r.won, r.lost);
  // The explicit array call makes the two limits a JSON list, low first.
  json["interval_95"] = interval ? nlohmann::ordered_json::array({interval->low, interval->high})
                                 : nlohmann::ordered_json(nullptr);
  json["p_break_even"] = ChanceWithoutSkill(r.won, r.lost, vigorish_percent);
  json["money"] = Cents(r.money);
  json["weeks"] = nlohmann::ordered_json::array();
  for (const BacktestWeek& w : r.weeks) {
    json["weeks"].push_back({{"week", w.week},
                             {"won", w.won},
                             {"lost", w.lost},
                             {"pushed", w.pushed},
                             {"money", Cents(w.money)}});
  }
  return json;
}

// --- The chart --------------------------------------------------------------

constexpr int kWidth = 860, kHeight = 1070;
constexpr int kMoneyChartHeight = 570;  // the money panel alone
// Caption lines are 16 apart, so the five of CaptionLines have their baselines at 496 to 560, just
// inside the money panel's height of 570. A sixth would fall outside that height.
constexpr int kCaptionTop = 496;
// The plotting box of the money panel, 510 wide and 360 high. SVG's y grows downward, so the top
// has the smaller number. The space right of kRight holds the legends.
constexpr int kLeft = 90, kRight = 600, kTop = 70, kBottom = 430;
// A money legend entry reaches 34 below its stroke, so 52 leaves a gap before the next. Seven
// entries run from y 80 to a last baseline of 426, just above the box's bottom edge at 430.
constexpr double kLegendSpacing = 52;

// Maps money and weeks to places in the box. Y puts low at 430 and high at 70, and needs high
// above low, which MoneyScale ensures. X puts week 0 on the left edge; with 17 weeks each one is
// 30 wide, so week 1 lies at 120.
struct Scale {
  double low = 0, high = 0, step = 1;
  int weeks = kRegularSeasonWeeks;
  double Y(double money) const { return kBottom - (money - low) / (high - low) * (kBottom - kTop); }
  double X(int week) const { return kLeft + (kRight - kLeft) * week / double(weeks); }
};

// A round step (1, 2 or 5 times a power of ten) giving about six intervals.
Scale MoneyScale(const std::vector<ChartLine>& lines, int weeks) {
  // Both limits start at zero, so the zero line is within the scale even when every record only
  // wins or only loses.
  double low = 0, high = 0;
  for (const ChartLine& line : lines) {
    double sum = 0;
    // Adds up the weeks in the same way as Series, so the limits cover each running total that is
    // drawn and not just the final ones.
    for (const BacktestWeek& w : line.record->weeks) {
      sum += w.money;
      low = std::min(low, sum);
      high = std::max(high, sum);
    }
  }
  // With no money moved the range would be zero, and both the logarithm below and the division in
  // Scale::Y would fail.
  if (high - low < 1) high = low + 1;
  // For totals from -700 to 500 the rough step is 200 and the power 100. Factor 1 is too small and
  // factor 2 fits, so the step is 200 and the scale runs from -800 to 600.
  const double rough = (high - low) / 6;
  const double power = std::pow(10, std::floor(std::log10(rough)));
  // Holds when none of the three factors is enough: a rough step of 700 has power 100, 5 times
  // that is too small, and 1000 is used.
  double step = 10 * power;
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) {
      step = factor * power;
      break;
    }
  }
  // Rounds both ends outward to whole steps. Since zero is itself a multiple of the step, one of
  // the grid lines falls on it.
  return {std::floor(low / step) * step, std::ceil(high / step) * step, step, weeks};
}

std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Dollars(double money) {
  const std::string text = MoneyText(money);
  // Zero has no sign, so the cutting below would take its first digit for one.
  if (text == "0.00") return "$0";
  // Puts the dollar sign after the plus or minus and drops the last three characters: +1,220.00
  // becomes +$1,220. The cents are cut, not rounded, so -55.75 shows as -$55.
  return text.substr(0, 1) + "$" + text.substr(1, text.size() - 4);  // whole dollars
}

// The text goes in as it stands, so anything that may hold markup characters must be passed
// through SvgEscaped first. What is given as extra has to begin with a blank, because it follows
// directly on the closing quote of the attribute before it.
std::string Text(double x, double y, const std::string& text, const char* anchor = "start",
                 const char* extra = "") {
  return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor + "\"" + extra +
         ">" + text + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* style) {
  return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" +
         Num(y2) + "\" " + style + "/>\n";
}

std::string Axes(const Scale& scale, const ChartText& text) {
  std::string svg;
  // The half step of tolerance keeps the top grid line when repeated addition leaves the sum
  // slightly above the upper limit.
  for (double money = scale.low; money <= scale.high + scale.step / 2; money += scale.step) {
    const double y = scale.Y(money);
    svg += Line(kLeft, y, kRight, y, "stroke=\"#dddddd\"");
    svg += Text(kLeft - 8, y + 4, Dollars(money), "end");
  }
  // Week 0 gets a mark too, because every line starts there, before the first pick is settled.
  for (int week = 0; week <= scale.weeks; ++week) {
    svg += Line(scale.X(week), kBottom, scale.X(week), kBottom + 5, "stroke=\"#333333\"");
    svg += Text(scale.X(week), kBottom + 20, std::to_string(week), "middle");
  }
  svg += Line(kLeft, kTop, kLeft, kBottom, "stroke=\"#333333\"");
  svg += Line(kLeft, kBottom, kRight, kBottom, "stroke=\"#333333\"");
  // Drawn after the grid so that break-even stands out over the pale line at the same height.
  svg += Line(kLeft, scale.Y(0), kRight, scale.Y(0), "stroke=\"#000000\" stroke-width=\"1.5\"");
  if (!text.zero_label.empty())
    svg += Text(kRight - 4, scale.Y(0) - 6, text.zero_label, "end", " font-size=\"11\"");
  svg += Text((kLeft + kRight) / 2.0, kBottom + 40, text.x_label, "middle");
  const double middle = (kTop + kBottom) / 2.0;
  // The rotation is about the text's own anchor point, so the label turns in place and stays
  // centred on the axis. The temporary string behind c_str lives until the Text call has returned.
  svg += Text(22, middle, "Money won or lost, cumulative", "middle",
              (" transform=\"rotate(-90 22 " + Num(middle) + ")\"").c_str());
  return svg;
}

// Draws the running total, starting from no money at week 0. The x place comes from the week's
// number and not from its position in the list, so a week left out of a record would not shift the
// later ones.
std::string Series(const ChartLine& line, const Scale& scale) {
  std::string points = Num(scale.X(0)) + "," + Num(scale.Y(0));
  double sum = 0;
  for (const BacktestWeek& w : line.record->weeks) {
    sum += w.money;
    points += " " + Num(scale.X(w.week)) + "," + Num(scale.Y(sum));
  }
  return "<polyline fill=\"none\" stroke=\"" + std::string(line.colour) + "\" stroke-width=\"" +
         (line.bold ? "3" : "1.5") + "\" points=\"" + points + "\"/>\n";
}

std::string LegendStroke(double y, const char* colour) {
  return Line(kRight + 20, y, kRight + 45, y,
              (std::string("stroke=\"") + colour + "\" stroke-width=\"3\"").c_str());
}

// Entries follow the order of the lines given, not their drawing order. The vigorish is needed
// here because the chance with no skill is measured against its break-even rate.
std::string Legend(const std::vector<ChartLine>& lines, int vigorish_percent) {
  std::string svg;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const BacktestRecord& r = *lines[i].record;
    const double y = kTop + 10 + kLegendSpacing * static_cast<double>(i);
    svg += LegendStroke(y, lines[i].colour);
    svg += Text(kRight + 52, y + 4, r.name);
    svg +=
        Text(kRight + 52, y + 20,
             std::to_string(r.won) + "-" + std::to_string(r.lost) + "-" + std::to_string(r.pushed) +
                 ", " + PercentText(r.won, r.lost) + "%, " + Dollars(r.money),
             "start", " font-size=\"11\" fill=\"#555555\"");
    svg += Text(kRight + 52, y + 34,
                "95% " + IntervalText(WilsonInterval95(r.won, r.lost)) + "%, no skill " +
                    ChanceText(ChanceWithoutSkill(r.won, r.lost, vigorish_percent)),
                "start", " font-size=\"11\" fill=\"#555555\"");
  }
  return svg;
}

// Text as SVG character data: markup characters escaped, control
// characters and bytes outside ASCII (a file name's) shown as '?'.
std::string SvgEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    // The unsigned value makes the range test below work alike whether or not the platform's char
    // is signed. Bytes are judged singly, so a letter of two UTF-8 bytes becomes two question
    // marks.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else
      escaped += byte < 0x20 || byte >= 0x7F ? '?' : c;
  }
  return escaped;
}

// Every setting that made the chart, and what the legend's figures mean.
std::vector<std::string> CaptionLines(const BacktestSettings& s) {
  // The buffers hold the lines made of numbers and fixed words; the ratings line is a std::string
  // because it can carry a file name of any length. The lines are returned unescaped, and Caption
  // escapes them.
  char money[200], forecast[200];
  std::snprintf(money, sizeof money,
                "%s on every pick, vigorish %d%%: break-even at %.1f%% of decided picks won",
                StakeText(s.stake).c_str(), s.vigorish_percent,
                BreakEvenPercent(s.vigorish_percent));
  std::snprintf(forecast, sizeof forecast,
                "The program's pick: home-field advantage %d, last season's totals %s",
                s.home_field, PreviousYearText(s).c_str());
  const std::string ratings = "Ratings (second opinion): home field " +
                              std::to_string(static_cast<int>(kRatingHomeField)) +
                              " rating points, start of 1991: " + StartRatingsText(s);
  const std::string uncertainty =
      "95%: the Wilson score interval of the win %; no skill: the chance of doing as well by "
      "luck at break-even";
  return {money, forecast, ratings, LeastSquaresText(s), uncertainty};
}

// Each line becomes a text element of its own, since plain SVG text does not wrap.
std::string Caption(const std::vector<std::string>& lines) {
  const char* grey = " font-size=\"12\" fill=\"#555555\"";
  double y = kCaptionTop;
  std::string svg;
  for (const std::string& line : lines) {
    svg += Text(kLeft, y, SvgEscaped(line), "start", grey);
    y += 16;
  }
  return svg;
}

// The chart's frame and titles, then the money panel: the axes, a line for
// each record (drawn last to first, so the first lies on top), the legend
// and the caption.
std::string SvgStart(int height, const ChartText& text) {
  // Leaves the svg element open, so the caller has to add the panels and then the closing tag. The
  // white rectangle comes first and lies under everything else.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
         std::to_string(height) + "\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
         std::to_string(height) + "\" font-family=\"sans-serif\" font-size=\"13\">\n" +
         "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" +
         Text(kLeft, 28, SvgEscaped(text.title), "start",
              " font-size=\"17\" font-weight=\"bold\"") +
         Text(kLeft, 50, SvgEscaped(text.subtitle));
}

std::string MoneyPanel(const std::vector<ChartLine>& lines, const ChartText& text) {
  // The axes and all the lines share this one scale; separate scales would make the records
  // impossible to compare.
  const Scale scale = MoneyScale(lines, text.weeks);
  std::string svg = Axes(scale, text);
  // Testing before decrementing lets the unsigned index count down to 0 and also handles an empty
  // list.
  for (std::size_t i = lines.size(); i-- > 0;) svg += Series(lines[i], scale);
  return svg + Legend(lines, text.vigorish_percent) + Caption(text.caption);
}

// --- The calibration chart -------------------------------------------------

constexpr int kCalTop = 640, kCalBottom = 960, kCalLeft = kLeft, kCalRight = kLeft + 320;

// A probability of 0 to 1 spans x 90 to 410, and in CalY y 960 to 640. The panel is a square of
// 320, so equal forecast and real rates lie on a true diagonal: 0.5 and 0.5 give the point 250,
// 800.
double CalX(double p) { return kCalLeft + p * (kCalRight - kCalLeft); }
double CalY(double p) { return kCalBottom - p * (kCalBottom - kCalTop); }

std::string CalibrationAxes() {
  std::string svg;
  // Counts in whole tenths and divides each time, so no rounding error builds up and the last mark
  // at 1.0 is not missed.
  for (int tenth = 0; tenth <= 10; tenth += 2) {
    const double p = tenth / 10.0;
    svg += Line(kCalLeft, CalY(p), kCalRight, CalY(p), "stroke=\"#dddddd\"");
    svg += Line(CalX(p), kCalBottom, CalX(p), kCalBottom + 5, "stroke=\"#333333\"");
    svg += Text(kCalLeft - 8, CalY(p) + 4, Num(p), "end");
    svg += Text(CalX(p), kCalBottom + 20, Num(p), "middle");
  }
  svg += Line(kCalLeft, kCalTop, kCalLeft, kCalBottom, "stroke=\"#333333\"");
  svg += Line(kCalLeft, kCalBottom, kCalRight, kCalBottom, "stroke=\"#333333\"");
  // Where a forecaster's points would lie if its probabilities bore out.
  svg += Line(CalX(0), CalY(0), CalX(1), CalY(1),
              "stroke=\"#000000\" stroke-width=\"1.5\" stroke-dasharray=\"4 4\"");
  svg += Text((kCalLeft + kCalRight) / 2.0, kCalBottom + 40,
              "Forecast P(home win), mean of each band", "middle");
  const double middle = (kCalTop + kCalBottom) / 2.0;
  svg += Text(22, middle, "Real home-win rate", "middle",
              (" transform=\"rotate(-90 22 " + Num(middle) + ")\"").c_str());
  return svg;
}

// A forecaster's bands joined in order, empty bands left out.
std::string CalibrationSeries(const ForecastQuality& q, const char* colour) {
  // The dots are collected apart and added after the polyline, so they lie on top of it.
  std::string points, dots;
  for (const CalibrationBin& b : q.calibration) {
    // The skip must come before the values are read, since an empty band has no mean or rate to
    // dereference. The line then runs straight between the bands on either side.
    if (b.games == 0) continue;
    const std::string x = Num(CalX(*b.mean_forecast)), y = Num(CalY(*b.home_win_rate));
    points += (points.empty() ? "" : " ") + x + "," + y;
    dots += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"3.5\" fill=\"" + colour + "\"/>\n";
  }
  return "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
         "\" stroke-width=\"2\" points=\"" + points + "\"/>\n" + dots;
}

std::string CalibrationChart(const BacktestResult& result) {
  std::string svg =
      Text(kLeft, kCalTop - 30,
           "How good the probabilities are: each band of the forecast P(home win)", "start",
           " font-size=\"15\" font-weight=\"bold\"") +
      Text(kLeft, kCalTop - 12,
           "against the real home-win rate (a tie a half); a forecaster with no bias lies on "
           "the diagonal",
           "start", " font-size=\"12\" fill=\"#555555\"") +
      CalibrationAxes();
  for (std::size_t slot = 0; slot < kJudgedCount; ++slot) {
    // Judges the slots afresh from the games, the closing line among them, so the chart needs
    // nothing from the table or the JSON.
    const ForecastQuality q = JudgeForecaster(result, slot);
    svg += CalibrationSeries(q, JudgedColour(slot));
    const double y = kCalTop + 10 + kLegendSpacing * static_cast<double>(slot);
    svg += LegendStroke(y, JudgedColour(slot));
    svg += Text(kRight + 52, y + 4, JudgedName(slot));
    svg += Text(
        kRight + 52, y + 20,
        "Brier " + Decimals(q.brier, 3) + ", nearer than line " + Decimals(q.nearer_than_line, 3),
        "start", " font-size=\"11\" fill=\"#555555\"");
  }
  return svg + Text(kLeft, kCalBottom + 70,
                    "P: the rating model's own; the others Phi(margin / 13.86), 13.86 points "
                    "the spread of results about the line",
                    "start", " font-size=\"12\" fill=\"#555555\"");
}

// --- Every game ---------------------------------------------------------------

const char* PickWord(Pick pick) {
  return pick == Pick::Home ? "home" : pick == Pick::Visitor ? "visitor" : "none";
}

// With no default label, a compiler that checks enum switches can point out a result added later.
// No play leaves the switch for the common "none" at the end.
const char* ResultWord(PickResult result) {
  switch (result) {
    case PickResult::kWon:
      return "won";
    case PickResult::kLost:
      return "lost";
    case PickResult::kPushed:
      return "pushed";
    case PickResult::kNoPlay:
      break;
  }
  return "none";
}

// The fields must stay in the order GamesCsvHeader names them: seven for the game, four for each
// forecaster, then two for the closing line, which makes no pick. Values are written without
// quotes, so none may hold a comma.
std::string GameCsvRow(const BacktestGame& game) {
  const RealSeasonGame& g = game.game;
  std::string row = std::to_string(g.week) + "," + CalendarDate::FromYymmdd(g.date).IsoText() +
                    "," + std::string(TeamName(g.visitor)) + "," + std::string(TeamName(g.home)) +
                    "," + Decimals(g.HomeSpread(), 1) + "," + std::to_string(g.visitor_score) +
                    "," + std::to_string(g.home_score);
  for (std::size_t slot = 0; slot < kJudgedCount; ++slot) {
    const GameForecast& f = game.forecasts[slot];
    row += "," + Decimals(f.home_margin, 3) + "," + Decimals(f.home_win_probability, 4);
    // Starting from a std::string is needed here, as two plain character pointers cannot be joined
    // with a plus.
    if (slot != kLineSlot) row += std::string(",") + PickWord(f.pick) + "," + ResultWord(f.result);
  }
  return row + "\r\n";
}

// Runs through the slots like GameCsvRow and leaves out the same two columns for the closing line,
// so a column added to one must be added to the other.
std::string GamesCsvHeader() {
  std::string header = "week,date,visitor,home,home_spread,visitor_score,home_score";
  for (std::size_t slot = 0; slot < kJudgedCount; ++slot) {
    const std::string key = JudgedKey(slot);
    header += "," + key + "_home_margin," + key + "_home_win_probability";
    if (slot != kLineSlot) header += "," + key + "_pick," + key + "_result";
  }
  return header + "\r\n";
}

nlohmann::ordered_json GameJson(const BacktestGame& game) {
  const RealSeasonGame& g = game.game;
  nlohmann::ordered_json json;
  json["week"] = g.week;
  json["date"] = CalendarDate::FromYymmdd(g.date).IsoText();
  json["visitor"] = std::string(TeamName(g.visitor));
  json["home"] = std::string(TeamName(g.home));
  // Dividing by 10.0 and not by 10 keeps the half points: -35 tenths is -3.5.
  json["home_spread"] = g.home_spread_tenths / 10.0;
  json["visitor_score"] = g.visitor_score;
  json["home_score"] = g.home_score;
  for (std::size_t slot = 0; slot < kJudgedCount; ++slot) {
    const GameForecast& f = game.forecasts[slot];
    // Naming the key creates its entry. The reference is used up before the next slot adds
    // another, which matters because an ordered JSON object may move its entries as it grows.
    nlohmann::ordered_json& forecast = json[JudgedKey(slot)];
    forecast["home_margin"] = f.home_margin;
    forecast["home_win_probability"] = f.home_win_probability;
    if (slot == kLineSlot) continue;
    forecast["pick"] = PickWord(f.pick);
    forecast["result"] = ResultWord(f.result);
  }
  return json;
}

}  // namespace

std::string BacktestGamesCsv(const BacktestResult& result) {
  std::string text = GamesCsvHeader();
  for (const BacktestGame& game : result.games) text += GameCsvRow(game);
  return text;
}

std::string BacktestGamesJson(const BacktestResult& result) {
  nlohmann::ordered_json json;
  json["games"] = nlohmann::ordered_json::array();
  for (const BacktestGame& game : result.games) json["games"].push_back(GameJson(game));
  return json.dump() + "\n";
}

// The season rows come first, then the uncertainty and the quality of the forecasts, then each
// record week by week with its season row repeated as the total. The week numbers are set to 4
// characters so that they line up under the word "Week".
std::string BacktestTable(const BacktestResult& result) {
  std::string text =
      "Backtest of the 1992 regular season, weeks 1-17, every pick settled against the\n"
      "real final score at the closing line.\n" +
      SettingsLine(result.settings) + "\n" + Left("Season", kLabelWidth) + kColumns;
  for (const BacktestRecord& r : result.records)
    text += CountsRow(r.name, kLabelWidth, r.won, r.lost, r.pushed, r.no_play, r.money);
  text += "\n" + UncertaintyRows(result) + "\n" + HowGoodRows(result);
  for (const BacktestRecord& r : result.records) {
    text += "\n" + r.name + "\n" + Left("Week", kLabelWidth) + kColumns;
    for (const BacktestWeek& w : r.weeks)
      text += CountsRow(Right(std::to_string(w.week), 4), kLabelWidth, w.won, w.lost, w.pushed,
                        w.no_play, w.money);
    text += CountsRow("Season", kLabelWidth, r.won, r.lost, r.pushed, r.no_play, r.money);
  }
  return text;
}

std::string BacktestJson(const BacktestResult& result) {
  const BacktestSettings& s = result.settings;
  nlohmann::ordered_json json;
  json["settings"] = {{"hfa", s.home_field},
                      {"previous_year_weeks", s.previous_year_weeks},
                      {"vigorish", s.vigorish_percent},
                      {"stake", s.stake},
                      {"ratings_home_field", kRatingHomeField},
                      {"ratings_start", s.start_ratings_file.empty()
                                            ? nlohmann::ordered_json(nullptr)
                                            : nlohmann::ordered_json(s.start_ratings_file)}};
  // Records and rows are paired by position alone, so result.records has to be in the order of
  // kStrategies.
  for (std::size_t i = 0; i < kStrategyCount; ++i)
    json[kStrategies[i].json_key] = RecordJson(result.records[i], s.vigorish_percent);
  for (std::size_t slot = 0; slot < kJudgedCount; ++slot) {
    const nlohmann::ordered_json quality = QualityJson(JudgeForecaster(result, slot));
    // For the three forecasters this finds the record written above and adds to it, so one object
    // holds both the picks and the quality. The closing line has no record, and its object is
    // created here.
    nlohmann::ordered_json& row = json[JudgedKey(slot)];
    for (const auto& [key, value] : quality.items()) row[key] = value;
  }
  // A start file's name may hold bytes that are not UTF-8.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string MoneyChart(const std::vector<ChartLine>& lines, const ChartText& text) {
  return SvgStart(kMoneyChartHeight, text) + MoneyPanel(lines, text) + "</svg>\n";
}

std::string BacktestChart(const BacktestResult& result) {
  // The lines hold pointers into the result's records, which is enough because they are used up
  // before this function returns. The program's pick is first in kStrategies and so is drawn last,
  // over the others.
  std::vector<ChartLine> lines;
  for (std::size_t i = 0; i < kStrategyCount; ++i)
    lines.push_back({&result.records[i], kStrategies[i].colour, kStrategies[i].own_forecast});
  ChartText text;
  text.title = "Sunday Spread Sage: the 1992 season against the spread";
  text.subtitle = "Money won or lost week by week, every pick settled at the real closing line";
  text.x_label = "Week of the 1992 regular season";
  text.caption = CaptionLines(result.settings);
  text.vigorish_percent = result.settings.vigorish_percent;
  // The full height has room for the calibration panel below the caption; MoneyChart uses the
  // smaller height and stops after the money panel.
  return SvgStart(kHeight, text) + MoneyPanel(lines, text) + CalibrationChart(result) + "</svg>\n";
}

}  // namespace sss
