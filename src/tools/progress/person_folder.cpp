/*
 * Turns a person's name or path into a folder path, falling back on the environment for the users'
 * folder, without checking that the result exists.
 */
#include "tools/progress/person_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The users' folder of the installed board's working directory, as
// working_directory.sh finds it.
std::string default_users_folder() {
  const char* kivo_home = std::getenv("KIVO_HOME");
  if (kivo_home != nullptr && *kivo_home != '\0') return std::string(kivo_home) + "/users";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::string(home) + "/.local/share/kivo/users";
  return {};
}

}  // namespace

std::string person_folder(const std::string& person, const std::string& users) {
  std::error_code ignored;
  bool is_path = person.find('/') != std::string::npos || person == "." || person == "..";
  // An existing folder wins over a name: with ./ann present, "ann" stays "ann" even when users is
  // given.
  if (is_path || std::filesystem::is_directory(person, ignored)) return person;
  std::string folder = users.empty() ? default_users_folder() : users;
  if (folder.empty()) return {};
  return folder + "/" + person;
}
