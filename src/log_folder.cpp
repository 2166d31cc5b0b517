#include "log_folder.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

// readdir with 32-bit offsets or inode numbers stops at the first entry that
// does not fit them, and the folder then looks empty.
static_assert(sizeof(off_t) == 8 && sizeof(ino_t) == 8, "build with _FILE_OFFSET_BITS=64");

std::vector<std::string> log_files(const std::string& folder) {
  std::vector<std::string> files;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return files;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::string path = folder + entry->d_name;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) files.push_back(std::move(path));
  }
  closedir(dir);
  std::sort(files.begin(), files.end());
  return files;
}
