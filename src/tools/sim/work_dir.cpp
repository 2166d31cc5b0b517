#include "tools/sim/work_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "engine/prediction/word_frequencies.h"

namespace fs = std::filesystem;

namespace {

void copy_if_there(const fs::path& from, const fs::path& to) {
  if (fs::is_regular_file(from)) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// Memory-backed when it can be: the engine writes its scratch files and
// syncs each log line, many thousand times in a long corpus. TMPDIR decides
// when it is set.
fs::path temporary_root() {
  std::error_code error;
  if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

TempDir::TempDir(const std::string& prefix) {
  std::string pattern = (temporary_root() / (prefix + "-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
  dir_ = name.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

WorkDir::WorkDir(const fs::path& runtime, const std::string& logs, const std::string& wordlist) : dir_("kivo-sim") {
  try {
    fill(runtime, logs, wordlist);
  } catch (const fs::filesystem_error&) {
    // A folder removed while it is filled fails in whichever copy comes
    // next; what the person running it needs to know is the removal.
    std::error_code error;
    if (!fs::is_directory(path(), error)) {
      throw std::runtime_error("the temporary folder " + path().string() + " was removed during the run");
    }
    throw;
  }
}

void WorkDir::fill(const fs::path& runtime, const std::string& logs, const std::string& wordlist) {
  const fs::path& dir = dir_.path();
  fs::create_directories(dir / "dict");
  fs::create_directories(dir / sim_user_dir / "logs");
  for (const char* f : {"playit.sh", "doneit.sh", "speech.conf"}) copy_if_there(runtime / f, dir / f);
  copy_if_there(runtime / "dict" / "temp.txt", dir / "dict" / "temp.txt");
  fs::path words = wordlist.empty() ? runtime / "dict" / "A2Zwordslist.txt" : fs::path(wordlist);
  if (!fs::is_regular_file(words)) throw std::runtime_error("no word list at " + words.string());
  copy_if_there(words, dir / "dict" / "A2Zwordslist.txt");
  // The frequencies of a list are the ones shipped beside it.
  fs::path frequencies(word_frequencies_file);
  copy_if_there(words.parent_path() / frequencies.filename(), dir / frequencies);
  if (!logs.empty()) {
    if (!fs::is_directory(logs)) throw std::runtime_error("no log folder at " + logs);
    for (const auto& entry : fs::directory_iterator(logs)) {
      if (entry.is_regular_file()) copy_if_there(entry.path(), dir / sim_user_dir / "logs" / entry.path().filename());
    }
  }
}
