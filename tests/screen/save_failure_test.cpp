// A save that fails keeps what was typed: the reason over the screen, then
// the same changes tried again once the user has made room, or given up.
#include "screen/save_failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/headless/headless.h"
#include "screen/kit.h"
#include "season/records.h"
#include "season/season_build.h"
#include "tests/season/temp_folder.h"

namespace sss::testing {
namespace {

namespace fs = std::filesystem;

// The machine on which the user makes room (runs `room`) the first time the
// box waits for a key.
class RoomMadeAtTheBox : public HeadlessPlatform {
 public:
  explicit RoomMadeAtTheBox(std::function<void()> room)
      : HeadlessPlatform(Options{}), room_(std::move(room)) {}
  std::string ReadKey() override {
    if (room_ && ScreenText().find("Try Again") != std::string::npos) {
      box_seen_ = ScreenText();
      std::exchange(room_, nullptr)();
    }
    return HeadlessPlatform::ReadKey();
  }
  std::string box_seen_;

 private:
  std::function<void()> room_;
};

struct ChoiceCase {
  const char* keys;
  bool saved;
};

class SaveFailureTest : public ::testing::TestWithParam<ChoiceCase> {};

// A read-only FOOTBALL.DAT stands for any failed write; making room is
// making it writable.
TEST_P(SaveFailureTest, TheSameChangesLandOnceTheUserMakesRoomOrNoneOnQuit) {
  TempFolder season;
  season.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
  const fs::path file_path = season.File(kSeasonFileName);
  fs::permissions(file_path, fs::perms::owner_read);
  const auto old_image = season.Bytes(kSeasonFileName);
  RoomMadeAtTheBox machine([&] { fs::permissions(file_path, fs::perms::owner_all); });
  StartKit(machine);
  MouseReset();
  Color(7, 0);
  ClearScreen();
  PrintAt(12, 20, "The statistics entry, as it was");
  const std::string screen_before = machine.ScreenText();
  machine.LoadScript(GetParam().keys);

  SeasonFile file(season.Path());
  file.WriteResultMark(1, 'W');
  if (GetParam().saved) {
    CommitOrTryAgain(file);
    EXPECT_EQ(season.Bytes(kSeasonFileName), file.Bytes());
    EXPECT_NE(file.Bytes(), old_image);
  } else {
    EXPECT_THROW(CommitOrTryAgain(file), DataFileError);
    EXPECT_EQ(season.Bytes(kSeasonFileName), old_image);
  }
  EXPECT_NE(machine.box_seen_.find("ERROR: FOOTBALL.DAT: the file is read-only"), std::string::npos)
      << machine.box_seen_;
  EXPECT_EQ(machine.ScreenText(), screen_before);
  EXPECT_EQ(season.Names(), std::vector<std::string>{kSeasonFileName});
}

INSTANTIATE_TEST_SUITE_P(Choices, SaveFailureTest,
                         ::testing::Values(ChoiceCase{"R", true}, ChoiceCase{"<Enter>", true},
                                           ChoiceCase{"x r", true},
                                           ChoiceCase{"<Click 14 25>", true},
                                           ChoiceCase{"<F10>", false},
                                           ChoiceCase{"<Click 14 50>", false}));

}  // namespace
}  // namespace sss::testing
