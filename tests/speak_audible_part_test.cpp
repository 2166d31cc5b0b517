// What kivo-speak plays of the voice's audio: the sound from its first to its
// last audible sample, the silence inside kept, then the pause that was set;
// and the WAV it writes of it, read back as the simulator reads one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/sim/speech_durations.h"
#include "tools/speak/audible_part.h"
#include "tools/speak/wav_file.h"

namespace {

using Samples = std::vector<std::int16_t>;

Samples joined(std::initializer_list<Samples> parts) {
  Samples out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Samples silence(std::size_t n) { return Samples(n, 0); }

struct Case {
  const char* what;
  Samples in;
  int gap_ms;
  Samples out;
};

TEST(AudiblePart, TheVoicesSilenceGoesThePauseIsAsSet) {
  // At 1000 samples a second, a millisecond is a sample.
  const Samples sound = {300, -2000, 50, 0, 0, -700, 9};
  const std::vector<Case> cases = {
      {"leading and trailing silence", joined({silence(40), sound, silence(90)}), 0, sound},
      {"the pause after the sound", joined({silence(40), sound, silence(90)}), 25, joined({sound, silence(25)})},
      {"silence inside is kept", joined({silence(5), sound, silence(30), sound, silence(5)}), 10,
       joined({sound, silence(30), sound, silence(10)})},
      {"a whisper below hearing counts as silence", joined({{3, -8, 8}, sound, {-5, 2}}), 0, sound},
      {"no silence to take", sound, 3, joined({sound, silence(3)})},
      {"nothing audible: nothing, not even the pause", joined({silence(50), {8, -8}}), 200, {}},
      {"no audio at all", {}, 200, {}},
      {"a negative pause is none", joined({silence(2), sound}), -5, sound},
  };
  for (const auto& c : cases) {
    Audio audio{1000, c.in};
    Audio out = audible_part(audio, c.gap_ms);
    EXPECT_EQ(out.samples, c.out) << c.what;
    EXPECT_EQ(out.rate, 1000) << c.what;
  }
}

TEST(AudiblePart, ThePauseIsInTheVoicesSamples) {
  Audio audio{22050, joined({silence(1000), {1000}, silence(1000)})};
  EXPECT_EQ(audible_part(audio, 150).samples.size(), 1u + 3307u);
}

TEST(WavFile, ReadsBackWithItsLength) {
  Audio audio{22050, joined({{1000, -1000}, silence(22050 / 2 - 2)})};
  std::string wav = wav_content(audio);
  EXPECT_EQ(wav.size(), 44 + 22050u);
  EXPECT_DOUBLE_EQ(wav_seconds(wav), 0.5);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The first sample, little-endian.
  EXPECT_EQ(static_cast<unsigned char>(wav[44]), 1000 & 0xff);
  EXPECT_EQ(static_cast<unsigned char>(wav[45]), 1000 >> 8);
}

}  // namespace
