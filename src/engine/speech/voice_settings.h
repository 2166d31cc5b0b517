// The voice of speech.conf as the Settings window shows and changes it: the
// values read as the speech scripts read them, and written back each in its
// own line, every other byte of the file kept.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A number of speech.conf that the window offers, with the range the voice
// takes and the default the scripts use without it.
struct VoiceNumberRow {
  std::string_view key;
  // With the letter that Alt goes to it with marked by '_'.
  std::string_view title;
  int lowest;
  int highest;
  int default_value;
  std::string_view explanation;
};

inline constexpr std::string_view voice_key = "VOICE";
inline constexpr std::string_view default_voice = "en";

inline constexpr std::array voice_number_rows = {
    VoiceNumberRow{"SPEED", "S_peed", 80, 450, 150, "Words per minute of the items: 120 is slow, 175 quick."},
    VoiceNumberRow{"PITCH", "Pitc_h", 0, 99, 50, "How high the voice is."},
    VoiceNumberRow{"AMPLITUDE", "Loudness", 0, 200, 100, "How loud the items are; 0 is silent."},
    VoiceNumberRow{"DONE_SPEED", "Speed of the sentence", 80, 450, 120,
                   "Words per minute of the finished sentence that DONE speaks."},
    VoiceNumberRow{"DONE_AMPLITUDE", "Loudness of the sentence", 0, 200, 170,
                   "How loud DONE speaks the finished sentence."},
};

// The value that the speech scripts take for `key` from speech.conf's `text`
// (its last line that sets it to a value they accept), or empty when none.
std::string speech_conf_value(const std::string& text, std::string_view key);

// `text` with `key` set to `value`: the last line that sets the key gets the
// new value in place of the old one (what stands before and after the value
// on that line, a comment or a CR included, stays); a key that no line sets
// is added as a line of its own at the end.
std::string with_speech_conf_value(const std::string& text, std::string_view key, std::string_view value);

// Whether the scripts take `value` for `key`: a voice of letters, digits and
// "_+/-" not beginning with '-', or a whole number.
bool speech_conf_accepts(std::string_view key, std::string_view value);

// The voices that "espeak-ng --voices" lists in its output `listing` (the
// language column, such as "en-gb"), in its order, each once.
std::vector<std::string> voices_in_listing(const std::string& listing);
