// An archive brought on a USB stick: whatever its bytes, a person it lets in
// holds only files inside their own folder, and a tar it reads is written
// back to the same members.
#include <unistd.h>

#include <string>

#include "engine/system/files.h"
#include "engine/transfer/person_archive.h"
#include "engine/transfer/tar_format.h"
#include "fuzz_check.h"

namespace {

bool stays_inside(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  for (std::size_t at = 0; at <= path.size();) {
    std::size_t end = std::min(path.find('/', at), path.size());
    std::string part = path.substr(at, end - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string bytes = text_of(data, size);
  TarReading tar = read_tar(bytes, 1 << 20);
  if (tar.refusal.empty()) {
    TarReading again = read_tar(tar_file(tar.members, 0), 1 << 20);
    FUZZ_CHECK(again.refusal.empty() && again.members.size() == tar.members.size());
    for (std::size_t i = 0; i < tar.members.size(); ++i) {
      FUZZ_CHECK(again.members[i].name == tar.members[i].name);
      FUZZ_CHECK(again.members[i].content == tar.members[i].content);
    }
  }
  static const std::string path = "/dev/shm/kivo-fuzz-archive-" + std::to_string(getpid()) + ".tar";
  FUZZ_CHECK(write_file(path, bytes));
  CheckedArchive checked = check_person_archive(path);
  if (checked.refusal.empty()) {
    FUZZ_CHECK(!checked.name.empty() && checked.name.find('/') == std::string::npos);
    for (const auto& file : checked.files) FUZZ_CHECK(stays_inside(file.path));
    for (const auto& folder : checked.folders) FUZZ_CHECK(stays_inside(folder));
  } else {
    FUZZ_CHECK(checked.files.empty() && checked.folders.empty());
  }
  return 0;
}
