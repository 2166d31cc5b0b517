// A WAV file's bytes for the tests of what reads speech lengths.
#pragma once

#include <cstdint>
#include <string>

// A mono 16-bit WAV of `samples` silent samples at 22050 Hz.
inline std::string wav_of(std::uint32_t samples) {
  auto le = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  std::uint32_t size = samples * 2;
  std::string fmt = le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2);
  return "RIFF" + le(36 + size, 4) + "WAVE" + "fmt " + le(16, 4) + fmt + "data" + le(size, 4) + std::string(size, '\0');
}
