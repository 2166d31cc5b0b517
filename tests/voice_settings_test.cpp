// The Settings window changes the voice in speech.conf, which carers also
// edit by hand: it must read each value as the speech scripts do, and change
// only the value it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/speech/voice_settings.h"

namespace {

// Runs tables of small speech.conf texts through the reader and the writer of single values, then
// reads the voice names out of a listing. The reader gives an empty string when no line holds an
// acceptable value. The writer returns the whole new text, which goes back through the reader, so
// the two must agree on which line counts.
TEST(VoiceSettings, ValuesAreReadAsTheScriptsReadThem) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"SPEED=150\n", "SPEED", "150"},
      {" SPEED = 175 \r\n", "SPEED", "175"},
      {"SPEED=\"180\"  # quick\n", "SPEED", "180"},
      {"SPEED='190'\n", "SPEED", "190"},
      {"SPEED=150\nSPEED=175\n", "SPEED", "175"},   // the last line counts
      {"SPEED=150\nSPEED=fast\n", "SPEED", "150"},  // one the scripts refuse does not
      {"SPEED=-5\n", "SPEED", ""},
      {"# SPEED=175\n", "SPEED", ""},
      {"VOICE=en+f3\n", "VOICE", "en+f3"},
      {"VOICE=-v\n", "VOICE", ""},
      {"VOICE=en;rm\n", "VOICE", ""},
      {"VOICE=en", "VOICE", "en"},  // no line feed at the end
      {"PITCH=40\n", "SPEED", ""},
  };
  // An empty expected value covers a missing key, a commented line and a refused value alike, so a
  // caller cannot tell -5 from no SPEED line at all.
  for (const Case& c : cases) EXPECT_EQ(speech_conf_value(c.text, c.key), c.value) << c.text;
}

TEST(VoiceSettings, AValueIsWrittenInPlaceWithEveryOtherByteKept) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
    const char* written;
  };
  // The value replaced is the one the reader would take: of SPEED=150 and SPEED=160 only the
  // second becomes 180. Quotes go with the old value, while spaces, comments and carriage returns
  // stay. A missing key is added at the end, and PITCH=50 first gets the line feed it lacks, or
  // the two settings would run together.
  const Case cases[] = {
      {"# notes\nSPEED=150\nPITCH=50\n", "SPEED", "180", "# notes\nSPEED=180\nPITCH=50\n"},
      {"SPEED = 150 # words a minute\r\n", "SPEED", "180", "SPEED = 180 # words a minute\r\n"},
      {"SPEED=\"150\"\n", "SPEED", "180", "SPEED=180\n"},
      {"SPEED=150\nSPEED=160\n", "SPEED", "180", "SPEED=150\nSPEED=180\n"},
      {"SPEED=\n", "SPEED", "180", "SPEED=180\n"},
      {"PITCH=50", "SPEED", "180", "PITCH=50\nSPEED=180\n"},
      {"", "VOICE", "en-gb", "VOICE=en-gb\n"},
      {"VOICE=en\r\n", "VOICE", "en+f3", "VOICE=en+f3\r\n"},
      {"VOICE=en", "VOICE", "de", "VOICE=de"},
  };
  for (const Case& c : cases) {
    std::string written = with_speech_conf_value(c.text, c.key, c.value);
    EXPECT_EQ(written, c.written) << c.text;
    EXPECT_EQ(speech_conf_value(written, c.key), c.value) << c.text;
  }
}

TEST(VoiceSettings, TheVoicesOfEspeakNgsListing) {
  const std::string listing =
      "Pty Language       Age/Gender VoiceName          File                 Other Languages\n"
      " 5  af              --/M      Afrikaans          gmw/af               \n"
      " 2  en-gb           --/M      English_(Great_Britain) gmw/en            (en 2)\n"
      " 5  en-us           --/M      English_(America)  gmw/en-US            (en 3)\n"
      " 5  en-us           --/M      English_(America)  gmw/en-US            \n"
      "\n"
      " 5  x;y             --/M      Odd                odd/x                \n";
  // The second column is the voice. The heading and the blank line give none, en-us is listed
  // twice but returned once, and x;y is left out for its semicolon.
  EXPECT_EQ(voices_in_listing(listing), (std::vector<std::string>{"af", "en-gb", "en-us"}));
}

}  // namespace
