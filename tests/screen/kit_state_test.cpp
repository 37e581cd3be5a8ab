// The kit's state has one owner: a new run of the kit starts from a fresh
// one, whatever the last run left in its tables, picker, colour or guards.
#include "screen/kit_state.h"

#include "screen/kit.h"
#include "tests/screen/kit_fixture.h"

namespace sss::testing {
namespace {

using KitStateTest = KitTest;

TEST_F(KitStateTest, StartKitBeginsFromAFreshState) {
  MainTable.entries.push_back(Button{1, 1, 1, 3, 'A'});
  DialogTable.entries.push_back(Button{2, 1, 2, 3, 'B'});
  Picker.Offered.fill(false);
  Picker.Week = 19;
  Color(colours::kAlert);
  const SectionGuard guard("The Games Entered Are Not Stored.");
  ASSERT_EQ(SectionGuard::Current(), &guard);

  HeadlessPlatform next_run(HeadlessPlatform::Options{});
  StartKit(next_run);
  EXPECT_EQ(&ScreenPlatform(), &next_run);
  EXPECT_TRUE(MainTable.entries.empty());
  EXPECT_TRUE(DialogTable.entries.empty());
  EXPECT_TRUE(Picker.Offered[1] && Picker.Offered[kTeamCount]);
  EXPECT_EQ(Picker.Week, 1);
  EXPECT_EQ(ConsoleAttr(), colours::kPlain);
  EXPECT_EQ(SectionGuard::Current(), nullptr);
  EXPECT_FALSE(MouseAvailable());
  StartMachine(true);  // the fixture's machine again, before `next_run` goes
}

}  // namespace
}  // namespace sss::testing
