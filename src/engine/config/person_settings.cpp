/*
 * Loads and stores one person's configuration. Failures come back as a sentence to show, on
 * opening with empty text, so `problem` must be checked before that text is saved.
 */
#include "engine/config/person_settings.h"

#include <cerrno>
#include <sys/stat.h>

#include "engine/config/profile.h"
#include "engine/system/files.h"
#include "engine/system/working_directory.h"

namespace {

std::string conf_path(const std::string& name) { return profile_folder(name) + "/aac.conf"; }

bool is_link(const std::string& path) {
  // lstat looks at the link itself; stat would follow it and never report one.
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string cannot(const char* what, const std::string& path, int error) {
  return std::string("Cannot ") + what + " " + path + " (" + failure_text(error) + "); it is left as it is.";
}

}  // namespace

PersonSettings open_person_settings(const WorkingDirectory& dir, const std::string& name) {
  std::string path = conf_path(name);
  // A link is refused before it is read: the window would not write it.
  if (is_link(dir.at(path))) return {"", cannot("change", path, ELOOP)};
  int error = readable_file(dir.at(path));
  // ENOENT alone leads to the default text; after any other error, saving that text could replace
  // an existing file.
  if (error == ENOENT) return {read_regular_file(dir.at("aac.conf.default")).value_or(""), ""};
  auto text = error == 0 ? read_regular_file(dir.at(path)) : std::nullopt;
  // When readable_file gave 0 but the read failed, no error number is left, so EIO stands in.
  if (!text) return {"", cannot("read", path, error == 0 ? EIO : error)};
  return {*text, ""};
}

std::string save_person_settings(const WorkingDirectory& dir, const std::string& name, const std::string& text) {
  std::string folder = profile_folder(name);
  // Only the last folder is made, so users/ must already exist.
  if (mkdir(dir.at(folder).c_str(), 0755) != 0 && errno != EEXIST) return cannot("make", folder, errno);
  std::string path = conf_path(name);
  if (int error = replace_file(dir.at(path), text); error != 0) return cannot("write", path, error);
  return "";
}
