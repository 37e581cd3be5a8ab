// A team's record against the spread after one more game: which count a
// cover or a push raises for each side, and the texts that are no record.
#include "review/ats_record.h"

#include <gtest/gtest.h>

#include <string>

namespace sss {
namespace {

struct AtsCase {
  std::string before;
  TeamSide team;
  Cover cover;
  std::string after;
};

class AtsRecordTest : public ::testing::TestWithParam<AtsCase> {};

TEST_P(AtsRecordTest, CountsTheGame) {
  const AtsCase& c = GetParam();
  EXPECT_EQ(AtsRecordAfter(c.before, c.team, c.cover), c.after) << "'" << c.before << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Games, AtsRecordTest,
    ::testing::Values(AtsCase{"9-6-0   ", TeamSide::Home, Cover::Home, "10-6-0"},
                      AtsCase{"9-6-0   ", TeamSide::Visitor, Cover::Home, "9-7-0"},
                      AtsCase{"9-6-0", TeamSide::Visitor, Cover::Visitor, "10-6-0"},
                      AtsCase{"9-6-0", TeamSide::Home, Cover::Visitor, "9-7-0"},
                      AtsCase{"1-10-2  ", TeamSide::Home, Cover::Push, "1-10-3"},
                      AtsCase{"1-10-2  ", TeamSide::Visitor, Cover::Push, "1-10-3"},
                      // Not a record: counted from 0-0-0.
                      AtsCase{" -  -   ", TeamSide::Home, Cover::Home, "1-0-0"},
                      AtsCase{"        ", TeamSide::Visitor, Cover::Home, "0-1-0"},
                      AtsCase{"", TeamSide::Home, Cover::Push, "0-0-1"},
                      AtsCase{" 9-7-0  ", TeamSide::Home, Cover::Home, "1-0-0"},
                      AtsCase{"9-7", TeamSide::Home, Cover::Home, "1-0-0"},
                      AtsCase{"9-7-", TeamSide::Home, Cover::Home, "1-0-0"},
                      AtsCase{"9--7-0", TeamSide::Home, Cover::Home, "1-0-0"},
                      AtsCase{"9-7-0 x", TeamSide::Home, Cover::Home, "1-0-0"},
                      AtsCase{std::string("9-7-0\0\0\0", 8), TeamSide::Home, Cover::Home,
                              "1-0-0"}));

}  // namespace
}  // namespace sss
