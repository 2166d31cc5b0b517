/*
 * Opens, compares and saves one person's aac.conf, handing any trouble back as a sentence to show.
 * Opening and comparing share read_person_settings, so both judge the file alike, but only opening
 * clears left temporaries first. Paths are kept relative for the messages and go through dir.at
 * for each file access.
 */
#include "engine/config/person_settings.h"

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

#include "engine/config/profile.h"
#include "engine/system/capped_file.h"
#include "engine/system/files.h"
#include "engine/system/working_directory.h"

namespace {

std::string conf_path(const std::string& name) { return profile_folder(name) + "/aac.conf"; }

// lstat looks at the link itself, where stat would follow it and never report one. A path that
// cannot be examined counts as no link.
bool is_link(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string cannot(const char* what, const std::string& path, int error) {
  return std::string("Cannot ") + what + " " + path + " (" + failure_text(error) + "); it is left as it is.";
}

// Named as replace_file names its temporary file: "." and the name, then six
// characters.
bool is_temporary_of_conf(const std::string& file) {
  constexpr std::string_view start = ".aac.conf.";
  // The prefix has ten characters, so only names of exactly sixteen match; aac.conf itself never
  // does.
  return file.size() == start.size() + 6 && file.starts_with(start);
}

PersonSettings read_person_settings(const WorkingDirectory& dir, const std::string& name) {
  std::string path = conf_path(name);
  // A link is refused before it is read: the window would not write it.
  if (is_link(dir.at(path))) return {"", cannot("change", path, ELOOP)};
  int error = readable_file(dir.at(path));
  // Only a file that does not exist brings in the default text. Any other error is reported as a
  // problem, so that an unreadable file is not taken for a new person's.
  if (error == ENOENT) return {read_regular_file(dir.at("aac.conf.default")).value_or(""), ""};
  LeftOutFiles left_out;
  auto text = error == 0 ? read_capped_file(dir.at(path), left_out) : std::nullopt;
  if (!text) return {"", cannot("read", path, error == 0 ? EFBIG : error)};
  return {*text, "", true};
}

// True when no write bit is set for owner, group or others: 0444 is read-only, 0644 is not. A
// missing file is not, so a first save goes ahead.
bool read_only(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace

PersonSettings open_person_settings(const WorkingDirectory& dir, const std::string& name) {
  remove_left_temporaries(dir, name);
  return read_person_settings(dir, name);
}

std::optional<PersonSettings> changed_since(const WorkingDirectory& dir, const std::string& name,
                                            const PersonSettings& opened) {
  PersonSettings now = read_person_settings(dir, name);
  // own_file counts too: a new file with the same text as the default is still a change, as is a
  // file that can no longer be read.
  if (now.text == opened.text && now.own_file == opened.own_file && now.problem == opened.problem) return std::nullopt;
  return now;
}

void remove_left_temporaries(const WorkingDirectory& dir, const std::string& name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir.at(profile_folder(name)), error)) {
    if (is_temporary_of_conf(entry.path().filename().string()) && entry.is_regular_file(error)) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

std::string save_person_settings(const WorkingDirectory& dir, const std::string& name, const std::string& text) {
  std::string folder = profile_folder(name);
  // A folder already there is the usual case and no error. mkdir makes one level only, so users/
  // must exist.
  if (mkdir(dir.at(folder).c_str(), 0755) != 0 && errno != EEXIST) return cannot("make", folder, errno);
  std::string path = conf_path(name);
  // Made read-only on purpose; the rename would replace it all the same.
  if (read_only(dir.at(path))) return path + " is read-only; it is left as it is. Make it writable to save settings.";
  if (int error = replace_file(dir.at(path), text); error != 0) return cannot("write", path, error);
  return "";
}
