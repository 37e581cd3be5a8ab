// The rooms' include rule: each room's library line in CMakeLists.txt names
// the rooms it may use, the lines form no cycle, and no source file includes
// a header of a room its library does not reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace sss::testing {
namespace {

namespace fs = std::filesystem;

using RoomLinks = std::map<std::string, std::set<std::string>>;

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// sss_library(sss_screen screen sss_platform sss_season): screen uses
// platform and season.
RoomLinks LibraryLines() {
  const std::string text = FileText(fs::path(SSS_SOURCE_DIR) / "CMakeLists.txt");
  const std::regex line(R"(sss_library\(sss_(\w+) (\w+)([^)]*)\))");
  const std::regex library(R"(sss_(\w+))");
  RoomLinks links;
  for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
    std::set<std::string>& uses = links[(*it)[2]];
    const std::string rest = (*it)[3];
    for (std::sregex_iterator lib(rest.begin(), rest.end(), library); lib != end; ++lib)
      uses.insert((*lib)[1]);
  }
  return links;
}

// Every room a room reaches through the link lines; false on a cycle.
bool Reach(const RoomLinks& links, const std::string& room, std::set<std::string>& on_path,
           std::set<std::string>& reached) {
  if (!on_path.insert(room).second) return false;
  const auto found = links.find(room);
  if (found != links.end()) {
    for (const std::string& used : found->second) {
      reached.insert(used);
      if (!Reach(links, used, on_path, reached)) return false;
    }
  }
  on_path.erase(room);
  return true;
}

TEST(RoomIncludes, TheLinkLinesFormNoCycle) {
  const RoomLinks links = LibraryLines();
  ASSERT_GE(links.size(), 9u) << "the library lines were not found";
  for (const auto& [room, uses] : links) {
    std::set<std::string> on_path, reached;
    EXPECT_TRUE(Reach(links, room, on_path, reached)) << room << " reaches itself";
  }
}

TEST(RoomIncludes, NoRoomIncludesARoomItsLibraryDoesNotReach) {
  const RoomLinks links = LibraryLines();
  const std::regex include(R"re(#include "(\w+)/[^"]+")re");
  for (const auto& [room, uses] : links) {
    std::set<std::string> on_path, allowed{room};
    Reach(links, room, on_path, allowed);
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SSS_SOURCE_DIR) / room)) {
      const std::string text = FileText(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
        EXPECT_TRUE(allowed.count((*it)[1]))
            << entry.path().lexically_relative(SSS_SOURCE_DIR).string() << " includes " << (*it)[0]
            << ", a room " << room << " does not use";
      }
    }
  }
}

TEST(RoomIncludes, TheLowerRoomsStayBelowTheScreenKit) {
  const RoomLinks links = LibraryLines();
  for (const char* room : {"platform", "season", "forecast"}) {
    std::set<std::string> on_path, reached;
    Reach(links, room, on_path, reached);
    EXPECT_FALSE(reached.count("screen")) << room;
  }
  EXPECT_TRUE(links.at("platform").empty()) << "platform uses only the system";
  EXPECT_EQ(links.at("forecast").count("season"), 1u);
}

}  // namespace
}  // namespace sss::testing
