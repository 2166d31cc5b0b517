/*
 * Finds the runtime data and the speaker by testing for files, first in a given or current folder,
 * then in places worked out from the running program's own path. The first match wins; missing
 * data throws, while a missing speaker just leaves the environment unchanged.
 */
#include "tools/sim/runtime_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool holds_runtime(const fs::path& dir) {
  std::error_code error;
  return fs::is_regular_file(dir / "playit.sh", error) && fs::is_regular_file(dir / "dict" / "A2Zwordslist.txt", error);
}

}  // namespace

std::string default_runtime() {
  if (holds_runtime(".")) return ".";
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  fs::path beside = program.parent_path();
  for (const fs::path& dir : {beside.parent_path() / "share" / "kivo", beside / "runtime"}) {
    // If the link could not be read, `beside` is empty and "runtime" would wrongly mean a folder
    // in the current directory.
    if (!error && holds_runtime(dir)) return dir.string();
  }
  throw std::runtime_error("cannot find the speech scripts and word lists (neither " +
                           (beside.parent_path() / "share" / "kivo").string() + " nor " +
                           (beside / "runtime").string() + " holds them); give --runtime DIR");
}

void find_speaker(const std::string& runtime) {
  if (std::getenv("KIVO_SPEAK_PROGRAM") != nullptr) return;
  std::error_code error;
  fs::path beside = fs::read_symlink("/proc/self/exe", error).parent_path();
  std::vector<fs::path> places = {fs::path(runtime) / "kivo-speak"};
  if (!error) {
    places.push_back(beside / "kivo-speak");
    places.push_back(beside.parent_path() / "libexec" / "kivo" / "kivo-speak");
  }
  for (const fs::path& program : places) {
    // A directory can pass the X_OK test too, so both checks are needed.
    if (fs::is_regular_file(program, error) && access(program.c_str(), X_OK) == 0) {
      // Absolute, because with "." as runtime the path would break for a script started in another
      // directory.
      setenv("KIVO_SPEAK_PROGRAM", fs::absolute(program).c_str(), 1);
      return;
    }
  }
}
