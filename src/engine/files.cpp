/*
 * Moves whole files in binary mode, so bytes pass unchanged, and tells of failure only by an empty
 * string or false.
 */
#include "engine/files.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  // Opened at its end, the file gives its size as the position; a failed tellg gives -1, taken as
  // 0.
  std::string content(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  // Cuts the text to the bytes really read, should they be fewer than the size promised.
  content.resize(static_cast<std::size_t>(in.gcount()));
  return content;
}

bool write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // The data leaves the buffer at close: a full disk shows only there.
  out.close();
  return !out.fail();
}

void remove_file(const std::string& path) { unlink(path.c_str()); }
