/*
 * Puts one program under the names of both speech scripts and reads back the runs recorded in a
 * stamp file.
 */
#include "support/speech_stand_in.h"

#include <fstream>

namespace xsession {

namespace fs = std::filesystem;

void install_speech_stand_in(const fs::path& stand_in, const fs::path& dir) {
  for (const char* script : {"playit.sh", "doneit.sh"}) {
    fs::copy_file(stand_in, dir / script, fs::copy_options::overwrite_existing);
    fs::permissions(dir / script, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  }
}

std::vector<SpeechRun> read_speech_stamps(const fs::path& file) {
  std::vector<SpeechRun> runs;
  std::ifstream in(file);
  // The text is read up to the next blank, and reading stops at the first incomplete record.
  SpeechRun r;
  while (in >> r.start_ns >> r.end_ns >> r.text) runs.push_back(r);
  return runs;
}

}  // namespace xsession
