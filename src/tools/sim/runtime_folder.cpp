/*
 * Takes a folder as the runtime when the playback script and the main word list are both regular
 * files in it, trying the current directory before two places derived from the executable's path.
 */
#include "tools/sim/runtime_folder.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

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
    // If the link could not be read, `beside` is empty and both candidates would be relative to
    // the current directory.
    if (!error && holds_runtime(dir)) return dir.string();
  }
  throw std::runtime_error("cannot find the speech scripts and word lists (neither " +
                           (beside.parent_path() / "share" / "kivo").string() + " nor " +
                           (beside / "runtime").string() + " holds them); give --runtime DIR");
}
