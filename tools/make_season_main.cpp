// sss-make-season DATA_DIR OUT_DIR: builds the shipped season's three data
// files, and the real season's figures, from the plain-text tables of DATA_DIR.
#include <filesystem>
#include <iostream>

#include "season/real_season.h"
#include "season/records.h"
#include "season/season_build.h"

// Both sets of tables are read before OUT_DIR is created, so an exception while reading writes
// nothing; a later one can leave only the earlier files replaced.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sss-make-season DATA_DIR OUT_DIR\n";
    // Status 2 marks a wrong command line, 1 a failed build.
    return 2;
  }
  try {
    const sss::SeasonData data = sss::ReadSeasonData(argv[1]);
    // Needs the schedule just read, so this cannot come first.
    const std::string real_season =
        sss::RealSeasonText(sss::ReadRealSeasonData(argv[1], data.schedule));
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    sss::WriteFileAtomically(out / sss::kScheduleFileName, sss::BuildScheduleImage(data));
    sss::WriteFileAtomically(out / sss::kPreviousSeasonFileName,
                             sss::BuildPreviousSeasonImage(data));
    // The text's bytes are copied unchanged into the vector passed to the writer.
    sss::WriteFileAtomically(out / sss::kRealSeasonFileName,
                             std::vector<std::uint8_t>(real_season.begin(), real_season.end()));
    // Takes nothing from the tables.
    sss::WriteFileAtomically(out / sss::kSeasonFileName, sss::BuildFreshSeasonImage());
  } catch (const std::exception& error) {
    std::cerr << "sss-make-season: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
