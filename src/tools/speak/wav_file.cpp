/*
 * Lays out the samples of an Audio behind a 44-byte header, every number least significant byte
 * first whatever the machine's own order. The whole content is built in memory, then write_wav
 * hands it to the disk.
 */
#include "tools/speak/wav_file.h"

#include <cstdio>
#include <memory>

namespace {

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

}  // namespace

std::string wav_content(const Audio& audio) {
  auto data_size = static_cast<std::uint32_t>(audio.samples.size() * 2);
  auto rate = static_cast<std::uint32_t>(audio.rate);
  std::string out = "RIFF";
  // Counts what follows this field: the header less its first 8 bytes, then the samples, so two
  // samples give 36 + 4 = 40.
  put32(out, 36 + data_size);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  put32(out, rate * 2);  // bytes a second
  put16(out, 2);         // bytes a frame
  put16(out, 16);        // bits a sample
  out += "data";
  put32(out, data_size);
  out.reserve(out.size() + data_size);
  for (std::int16_t s : audio.samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

bool write_wav(const std::string& path, const Audio& audio) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  std::string content = wav_content(audio);
  bool written = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size();
  // Closing flushes what is still buffered, so its result counts too; release() keeps the
  // unique_ptr from closing again.
  return std::fclose(file.release()) == 0 && written;
}
