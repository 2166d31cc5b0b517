// The limit of one utterance as speech.conf sets it: the extra seconds plus a
// share per character at the voice's speed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/speech/settings.h"
#include "engine/speech/settings_file.h"

namespace {

// A character's share is 60000 / speed / 2 ms, so SPEED=300 gives 100 ms and ten characters come
// to 5000 + 1000 = 6000 ms.
struct Case {
  const char* what;
  const char* conf;  // nullptr: no speech.conf at all
  std::size_t characters;
  // Chooses the speed: DONE_SPEED when true, SPEED when false. The last row sets SPEED=450 and
  // still expects 30 characters at 250 ms each.
  bool finished_sentence;
  // Rounding counts here: nine characters at 450 must add exactly 600 ms, while a share cut to 66
  // ms before multiplying would add 594.
  long long limit_ms;
};

// 150 words a minute: a character (half a word) takes 200 ms; 120: 250 ms.
const Case cases[] = {
    {"no file: 5 s and nothing per character", nullptr, 0, false, 5000},
    {"no file: one letter", nullptr, 1, false, 5200},
    {"no file: a word of six", nullptr, 6, false, 6200},
    {"no file: the finished sentence at 120", nullptr, 30, true, 12500},
    {"the shipped settings", "VOICE=en\nSPEED=150\nDONE_SPEED=120\n", 10, false, 7000},
    {"a faster voice", "SPEED=300\n", 10, false, 6000},
    {"a slower finished sentence", "DONE_SPEED=80\n", 4, true, 6500},
    {"faster than the voice can go counts as 450", "SPEED=9000\n", 9, false, 5600},
    {"slower than the voice can go counts as 80", "SPEED=10\n", 8, false, 8000},
    {"the extra time", "SPEECH_LIMIT=2\n", 1, false, 2200},
    {"in tenths", "SPEECH_LIMIT=0.5\nSPEED=450\n", 3, false, 700},
    {"blanks, quotes and a note", "  SPEECH_LIMIT = \"3\"  # seconds\r\n", 0, false, 3000},
    {"the last line counts without a line feed", "SPEED=150\nSPEECH_LIMIT=1", 0, false, 1000},
    {"the last of two counts", "SPEECH_LIMIT=1\nSPEECH_LIMIT=4\n", 0, false, 4000},
    {"a note line is no setting", "#SPEECH_LIMIT=1\n", 0, false, 5000},
    {"zero keeps the default", "SPEECH_LIMIT=0\n", 0, false, 5000},
    {"hundredths are not understood", "SPEECH_LIMIT=0.25\n", 0, false, 5000},
    {"a word is not understood", "SPEECH_LIMIT=long\nSPEED=fast\n", 1, false, 5200},
    {"a negative figure is not understood", "SPEECH_LIMIT=-1\nSPEED=-5\n", 1, false, 5200},
    {"an empty value keeps the default", "SPEECH_LIMIT=\n", 0, false, 5000},
    {"the items' speed is not the sentence's", "SPEED=450\n", 30, true, 12500},
};

TEST(SpeechSettings, UtteranceLimit) {
  namespace fs = std::filesystem;
  fs::path conf = fs::temp_directory_path() / ("kivo-speech-conf-" + std::to_string(getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows with a null conf need the file gone, and the row before may have left one.
    fs::remove(conf);
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before it is read.
    if (c.conf) std::ofstream(conf, std::ios::binary) << c.conf;
    auto limit = utterance_limit(read_speech_settings(conf.string()), c.characters, c.finished_sentence);
    EXPECT_EQ(limit.count(), c.limit_ms);
  }
  fs::remove(conf);
}

}  // namespace

// The board reads speech.conf before every utterance through a cache: every
// edit counts from the next utterance on, however it is made.
TEST(SpeechSettingsFile, EveryEditCountsAtTheNextUtterance) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kivo-speech-file-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path conf = dir / "speech.conf";
  auto write = [](const fs::path& file, const char* text) { std::ofstream(file, std::ios::binary) << text; };
  // Gives one file the access and modification times of another, to the nanosecond, so that a
  // cache comparing only size and modification time would see no difference. A failed ASSERT
  // leaves just this lambda; the test goes on, marked as failed.
  auto keep_times = [](const fs::path& from, const fs::path& to) {
    struct stat st {};
    ASSERT_EQ(stat(from.c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, to.c_str(), times, 0), 0);
  };
  // The steps build on each other: each edit starts from what the one before left, so their order
  // matters.
  struct Step {
    const char* what;
    std::function<void()> edit;
    long long extra_ms;
  };
  const Step steps[] = {
      {"no file", [] {}, 5000},
      {"a new file", [&] { write(conf, "SPEECH_LIMIT=2\n"); }, 2000},
      {"read again unchanged", [] {}, 2000},
      {"a longer text", [&] { write(conf, "SPEECH_LIMIT=3.5\n"); }, 3500},
      {"the same size in place, its time put back",
       [&] {
         fs::path was = dir / "was";
         fs::copy_file(conf, was, fs::copy_options::overwrite_existing);
         // Old and new text are both 17 bytes long, and rewriting in place keeps the same inode.
         write(conf, "SPEECH_LIMIT=4.5\n");
         keep_times(was, conf);
       },
       4500},
      {"replaced by another file of the same size and time",
       [&] {
         fs::path next = dir / "next";
         write(next, "SPEECH_LIMIT=1.5\n");
         keep_times(conf, next);
         // The rename puts another inode under the name while size and modification time stay as
         // they were, so these two alone can't reveal the new text.
         fs::rename(next, conf);
       },
       1500},
      {"removed", [&] { fs::remove(conf); }, 5000},
      {"a folder in its place", [&] { fs::create_directory(conf); }, 5000},
      {"a file again", [&] { fs::remove(conf), write(conf, "SPEECH_LIMIT=1\n"); }, 1000},
  };
  // One object lives through every step, since a fresh one each time would have nothing cached and
  // prove nothing about noticing edits.
  SpeechSettingsFile file;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.edit();
    EXPECT_EQ(file.current(conf.string()).extra.count(), step.extra_ms);
  }
  fs::remove_all(dir);
}
