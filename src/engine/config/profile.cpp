#include "engine/config/profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/system/files.h"
#include "engine/system/process_runner.h"
#include "engine/system/text.h"
#include "engine/system/trace.h"
#include "engine/system/working_directory.h"

namespace {

constexpr std::size_t most_names = 15;
constexpr std::size_t name_slot_width = 14;

// A failed copy leaves nothing of its own at `made`, the file it writes: on a
// full disk cp makes the file and then cannot fill it, and an empty or cut
// configuration must never stand as anyone's settings. A file that was there
// before (one that cannot be read) is not the copy's to remove.
void copy_file(const WorkingDirectory& dir, const std::string& from, const std::string& to, const std::string& made) {
  struct stat before {};
  bool was_there = lstat(dir.at(made).c_str(), &before) == 0;
  if (dir.run({"cp", from, to}) == 0 || was_there) return;
  unlink(dir.at(made).c_str());
}
void copy_file(const WorkingDirectory& dir, const std::string& from, const std::string& to) {
  copy_file(dir, from, to, to);
}

// No entry at all: a dangling link is there, if unreadable.
bool is_missing(const WorkingDirectory& dir, const std::string& path) {
  struct stat st {};
  return lstat(dir.at(path).c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

std::string profile_folder(const std::string& name) { return "users/" + name; }

bool acceptable_name(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

std::string fallback_conf_path() {
  const char* setting = std::getenv("KIVO_FALLBACK_CONF");
  return setting && *setting ? setting : KIVO_FALLBACK_CONF_DEFAULT;
}

bool provision_profile(const WorkingDirectory& dir, const Tracer& trace, const std::string& name,
                       LoginDialogs& dialogs) {
  if (!acceptable_name(name)) {
    dialogs.error("Please enter a name!!!");
    return false;
  }
  trace("User name - %s \n", name.c_str());
  std::string dir_name = profile_folder(name);

  std::string fileName = dir_name + "/aac.conf";
  std::string first_copy = "cp ";
  if (mkdir(dir.at(dir_name).c_str(), 0755) == 0) {
    copy_file(dir, "aac.conf.default", fileName);
    first_copy += "aac.conf.default " + fileName;
  }

  // Only a configuration that is not there at all is restored. One that is
  // there but cannot be read (no rights, a folder, a named pipe) is the
  // person's own: it is never overwritten, and the board, finding no
  // configuration, says so.
  if (int error = readable_file(dir.at(fileName)); error != 0 && !is_missing(dir, fileName)) {
    std::fprintf(stderr, "kivo: cannot read the configuration file %s (%s); it is left as it is\n", fileName.c_str(),
                 failure_text(error).c_str());
    unlink(dir.at("aac.conf").c_str());
    return true;
  }
  if (is_missing(dir, fileName)) {
    dialogs.info("Configuration file removed from user directory. Copying the default configuration file.");
    trace("COMMAND B4 IS %s\n", first_copy.c_str());
    copy_file(dir, fallback_conf_path(), fileName);
  }

  // The board must never start with the previous user's configuration: when
  // this copy fails there is no aac.conf, and the board says so.
  unlink(dir.at("aac.conf").c_str());
  copy_file(dir, fileName, ".", "aac.conf");
  return true;
}

std::vector<std::string> list_profiles(const WorkingDirectory& dir) {
  // The shell's redirection would follow a link left in the listing's place.
  remove_file(dir.at("temp.txt"));
  dir.run_shell("ls users/ > temp.txt");
  return names_in_listing(read_file(dir.at("temp.txt")));
}

std::vector<std::string> names_in_listing(const std::string& listing) {
  std::vector<std::string> names;
  std::istringstream words(listing);
  std::string word;
  while (names.size() < most_names && words >> word) {
    if (characters_in(word) <= name_slot_width) names.push_back(word);
  }
  return names;
}
