/*
 * Reads one folder level and keeps what stat, which follows links, calls a regular file; a folder
 * that cannot be opened gives the same empty list as an empty one.
 */
#include "engine/log_folder.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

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
