// JOURNAL.CSV's lines: written and read back as they were, a team name with
// a comma quoted, faults named by line, and the start-up cut of the lines
// whose commit did not land.
#include "season/journal.h"

#include <gtest/gtest.h>

#include <string>

#include "season/records.h"
#include "tests/season/temp_folder.h"

namespace sss {
namespace {

using sss::testing::TempFolder;

JournalEntry Game(int week, TeamIndex visitor, TeamIndex home, bool folded = false) {
  JournalEntry entry;
  entry.week = week;
  entry.date = "1992-09-06";
  entry.visitor = visitor;
  entry.home = home;
  entry.visitor_name = "Visitor";
  entry.home_name = "Home, Town";
  entry.home_spread = -3.5;
  entry.home_field = 3;
  entry.pick = Pick::Visitor;
  entry.bet_side = Side::Home;
  entry.bet = 110;
  entry.vigorish_percent = 10;
  if (!folded) {
    entry.visitor_score = 17;
    entry.home_score = 24;
    entry.pick_result = JournalResult::Lost;
    entry.bet_result = JournalResult::Won;
    entry.money = 110;
  }
  return entry;
}

std::string JournalText(const std::vector<JournalEntry>& entries) {
  std::string text = std::string(kJournalHeader) + "\n";
  for (const JournalEntry& entry : entries) text += JournalLineText(entry) + "\n";
  return text;
}

TEST(JournalLines, ReadBackAsWritten) {
  JournalEntry lost = Game(3, 5, 6);
  lost.bet_result = JournalResult::Lost;
  lost.money = -121.0;
  const JournalEntry folded = Game(3, 7, 8, true);
  EXPECT_EQ(
      JournalLineText(lost),
      "3,1992-09-06,5,6,Visitor,\"Home, Town\",-3.5,3,visitor,home,110,10,17,24,lost,lost,-121");
  EXPECT_EQ(JournalLineText(folded),
            "3,1992-09-06,7,8,Visitor,\"Home, Town\",-3.5,3,visitor,home,110,10,,,none,none,0");
  const std::vector<JournalEntry> read = ParseJournal(JournalText({lost, folded}));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(JournalLineText(read[0]), JournalLineText(lost));
  EXPECT_EQ(read[0].home_name, "Home, Town");
  EXPECT_TRUE(read[1].Folded());
  EXPECT_EQ(read[1].bet_side, Side::Home);
}

TEST(JournalLines, AFaultIsNamedByItsLine) {
  const std::string good = JournalLineText(Game(1, 5, 6));
  const struct {
    std::string text, message;
  } cases[] = {
      {"week,date\n", "JOURNAL.CSV: line 1: "},
      {JournalText({}) + good + "\n" + "22" + good.substr(1) + "\n",
       "JOURNAL.CSV: line 3: the week is out of range: 22"},
      {JournalText({}) + good.substr(0, good.rfind(',')) + "\n", "JOURNAL.CSV: line 2: 16 fields"},
      {JournalText({}) + "1,d,5,6,a,b,x,3,,,0,10,,,none,none,0\n",
       "JOURNAL.CSV: line 2: the home spread is not a number: "},
      {JournalText({}) + "1,d,5,6,a,b,1,3,,,0,10,7,,none,none,0\n",
       "JOURNAL.CSV: line 2: one score without the other"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseJournal(c.text);
      ADD_FAILURE() << "read without fault";
    } catch (const DataFileError& fault) {
      EXPECT_EQ(std::string(fault.what()).substr(0, c.message.size()), c.message);
    }
  }
}

// Only the stored week's last lines whose game is still unsettled go; a
// line of another week or of a settled game stays, and so does all before.
TEST(JournalReconcile, CutsOnlyTheLastLinesOfUnsettledGames) {
  TempFolder folder;
  const std::vector<JournalEntry> lines = {Game(4, 1, 2), Game(5, 3, 4), Game(5, 5, 6),
                                           Game(5, 7, 8), Game(5, 9, 10, true)};
  const std::string text = JournalText(lines);
  const std::vector<StoredSlot> slots = {{4, 3, true}, {6, 5, false}, {8, 7, true}, {10, 9, false}};
  folder.WriteBytes(kJournalFileName, {text.begin(), text.end()});
  ReconcileJournal(folder.Path(), 5, slots);
  const std::vector<JournalEntry> kept = ReadJournal(folder.Path());
  ASSERT_EQ(kept.size(), 4u);  // the unsettled 5,6 before a settled line stays
  EXPECT_EQ(kept.back().visitor, 7);

  folder.WriteBytes(kJournalFileName, {text.begin(), text.end()});
  ReconcileJournal(folder.Path(), 6, slots);  // another week stored: nothing is cut
  EXPECT_EQ(ReadJournal(folder.Path()).size(), lines.size());
}

}  // namespace
}  // namespace sss
