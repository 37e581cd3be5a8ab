/*
 * Checks the path UserSeasonFolder returns as XDG_DATA_HOME and HOME are set, left empty or
 * removed. The tests change both variables through ScopedVariable, call the function, and let the
 * destructors put the old environment back. The environment belongs to the whole process, so
 * values left behind would reach later tests.
 */
#include "season/season_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "season/records.h"

namespace sss {
namespace {

// Sets or removes one environment variable for the test's length.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied because setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserSeasonFolder, FollowsXdgDataHomeElseHome) {
  struct Case {
    std::optional<std::string> data_home, home;
    std::string folder;
  };
  // An empty or relative XDG_DATA_HOME counts as unset and falls through to HOME.
  for (const Case& c : {
           Case{"/data", "/home/u", "/data/sunday-spread-sage"},
           Case{std::nullopt, "/home/u", "/home/u/.local/share/sunday-spread-sage"},
           Case{"", "/home/u", "/home/u/.local/share/sunday-spread-sage"},
           Case{"relative/data", "/home/u", "/home/u/.local/share/sunday-spread-sage"},
           Case{"/data", std::nullopt, "/data/sunday-spread-sage"},
       }) {
    ScopedVariable data_home("XDG_DATA_HOME", c.data_home);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(UserSeasonFolder(), c.folder) << c.data_home.value_or("(unset)");
  }
}

// Neither variable set (a service, env -i): the home the password database
// gives the user, as a login would set HOME.
TEST(UserSeasonFolder, NeitherVariableSetTakesThePasswordDatabasesHome) {
  ScopedVariable data_home("XDG_DATA_HOME", std::nullopt);
  ScopedVariable home("HOME", std::nullopt);
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(UserSeasonFolder(),
            std::filesystem::path(user->pw_dir) / ".local/share/sunday-spread-sage");
}

}  // namespace
}  // namespace sss
