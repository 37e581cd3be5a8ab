#include "season/season_directory.h"

#include <system_error>

#include "season/records.h"

namespace sss {

SeasonDirectory SeasonDirectory::Resolve(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  if (error)
    throw DataFileError(folder.string() + ": the folder sss was started in is gone (" +
                        error.message() + "); name the season folder by its absolute path");
  // Links resolved as well, so that the folder is named as the lock names it.
  const std::filesystem::path resolved = std::filesystem::canonical(absolute, error);
  return SeasonDirectory(error ? absolute.lexically_normal() : resolved);
}

}  // namespace sss
