// speech.conf as the board reads it before every utterance: read again only
// when the file has changed, so that an item's speech starts without reading
// and parsing the file each time, while a carer's edit still counts from the
// next utterance on.
#pragma once

#include <ctime>
#include <string>
#include <sys/types.h>

#include "engine/speech/settings.h"

class SpeechSettingsFile {
 public:
  // The settings of the file at `path` as read_speech_settings reads it now.
  const SpeechSettings& current(const std::string& path);

 private:
  // What tells one version of the file from another without reading it.
  struct Stamp {
    bool found = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const Stamp& other) const;
  };
  static Stamp stamp_of(const std::string& path);

  bool known_ = false;
  std::string path_;
  Stamp stamp_;
  SpeechSettings settings_;
};
