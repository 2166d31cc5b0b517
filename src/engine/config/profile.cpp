#include "engine/config/profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/config/config.h"
#include "engine/config/person_settings.h"
#include "engine/system/files.h"
#include "engine/system/notice.h"
#include "engine/system/process_runner.h"
#include "engine/system/text.h"
#include "engine/system/trace.h"
#include "engine/system/trace_lines.h"
#include "engine/system/working_directory.h"

namespace {

constexpr std::size_t most_names = 15;
constexpr std::size_t name_slot_width = 14;
// What the listing of users/ is split on, as the text utilities and a stream
// read words.
constexpr const char* listing_splitters = " \t\n\v\f\r";

// A failed copy leaves nothing of its own at `made`, the file it writes: on a
// full disk cp makes the file and then cannot fill it, and an empty or cut
// configuration must never stand as anyone's settings. A file that was there
// before (one that cannot be read) is not the copy's to remove.
bool copy_file(const WorkingDirectory& dir, const std::string& from, const std::string& to, const std::string& made) {
  struct stat before {};
  bool was_there = lstat(dir.at(made).c_str(), &before) == 0;
  if (dir.run({"cp", from, to}) == 0) return true;
  if (!was_there) unlink(dir.at(made).c_str());
  return false;
}
bool copy_file(const WorkingDirectory& dir, const std::string& from, const std::string& to) {
  return copy_file(dir, from, to, to);
}

// No entry at all: a dangling link is there, if unreadable.
bool is_missing(const WorkingDirectory& dir, const std::string& path) {
  struct stat st {};
  return lstat(dir.at(path).c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// The previous user's configuration goes; where it cannot be removed (a
// read-only working directory) the board is to take it for missing.
void drop_board_conf(WorkingDirectory& dir) {
  unlink(dir.at("aac.conf").c_str());
  dir.withhold(is_missing(dir, "aac.conf") ? "" : "aac.conf");
}

// 0 when `path` can be written, else why not. (A read-only file system says
// so to root too.)
int write_error(const WorkingDirectory& dir, const std::string& path) {
  return access(dir.at(path).c_str(), W_OK) == 0 ? 0 : errno;
}

// The working directory as the carer finds it: a full name.
std::string full_name(const WorkingDirectory& dir) {
  std::error_code error;
  if (dir.path().empty()) return std::filesystem::current_path(error).string();
  return std::filesystem::absolute(dir.path(), error).string();
}

// The first of the profile's folders (users/ for a profile not made) that
// cannot be written, with why; nothing when all can.
std::optional<std::pair<std::string, int>> unwritable_profile_folder(const WorkingDirectory& dir,
                                                                     const std::string& profile) {
  std::vector<std::string> folders = {profile, profile + "/logs"};
  if (is_missing(dir, profile)) folders = {"users"};
  for (const std::string& folder : folders) {
    if (is_missing(dir, folder)) continue;
    if (int error = write_error(dir, folder); error != 0) return std::make_pair(folder, error);
  }
  return std::nullopt;
}

// Where nothing can be written, nothing the person writes is kept: the carer
// is told at the login, not only on standard error.
void say_unwritable(const WorkingDirectory& dir, const std::string& profile, bool conf_in_place,
                    LoginDialogs& dialogs) {
  std::string told;
  if (int error = write_error(dir, "."); error != 0) {
    std::string folder = full_name(dir);
    std::string why = std::strerror(error);
    give_board_notice("cannot write the working directory " + folder + " (" + why + ")" +
                      (conf_in_place ? "" : "; the board starts without a configuration"));
    told = "KIVO cannot write its folder " + folder + " (" + why + ")." +
           (conf_in_place ? "" : " The board starts without settings.");
  }
  if (auto folder = unwritable_profile_folder(dir, profile)) {
    std::string why = std::strerror(folder->second);
    give_board_notice("cannot write the folder " + folder->first + " (" + why +
                      "); nothing written on the board is kept");
    told += (told.empty() ? "" : " ") +
            ("KIVO cannot write the folder " + folder->first + " (" + why + "). Nothing written on the board is kept.");
  }
  if (!told.empty()) dialogs.error(told);
}

}  // namespace

std::string profile_folder(const std::string& name) { return "users/" + name; }

bool acceptable_name(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != ".." &&
         !splits_in_listing(name);
}

bool splits_in_listing(const std::string& name) { return name.find_first_of(listing_splitters) != std::string::npos; }

std::string name_refusal(const std::string& name) {
  return splits_in_listing(name) ? "Please enter a name without blanks!!!" : "Please enter a name!!!";
}

std::string fallback_conf_path() {
  const char* setting = std::getenv("KIVO_FALLBACK_CONF");
  return setting && *setting ? setting : KIVO_FALLBACK_CONF_DEFAULT;
}

bool provision_profile(WorkingDirectory& dir, const Tracer& trace, const std::string& name, LoginDialogs& dialogs) {
  if (!acceptable_name(name)) {
    dialogs.error(name_refusal(name));
    return false;
  }
  trace.line(trace_line::user_name(name));
  std::string dir_name = profile_folder(name);
  remove_left_temporaries(dir, name);

  std::string fileName = dir_name + "/aac.conf";
  std::string first_copy = "cp ";
  bool made = mkdir(dir.at(dir_name).c_str(), 0755) == 0;
  bool cannot_be_made = !made && (errno == EROFS || errno == EACCES);
  if (made) {
    copy_file(dir, "aac.conf.default", fileName);
    first_copy += "aac.conf.default " + fileName;
  }

  // Only a configuration that is not there at all is restored. One that is
  // there but cannot be read (no rights, a folder, a named pipe) is the
  // person's own: it is never overwritten, and the board, finding no
  // configuration, says so.
  if (int error = readable_file(dir.at(fileName)); error != 0 && !is_missing(dir, fileName)) {
    give_board_notice("cannot read the configuration file " + fileName + " (" + failure_text(error) +
                      "); it is left as it is");
    drop_board_conf(dir);
    say_unwritable(dir, dir_name, false, dialogs);
    return true;
  }
  // A folder that could not be made (a read-only working directory) has
  // lost nothing: what cannot be written is said below.
  if (is_missing(dir, fileName) && !cannot_be_made) {
    dialogs.info("Configuration file removed from user directory. Copying the default configuration file.");
    trace.line(trace_line::first_copy(first_copy));
    copy_file(dir, fallback_conf_path(), fileName);
  }

  // The board must never start with the previous user's configuration: when
  // this copy fails there is no aac.conf, and the board says so. Where it
  // can be neither removed nor replaced, the board takes it for missing.
  drop_board_conf(dir);
  bool in_place = copy_file(dir, fileName, ".", "aac.conf");
  if (in_place) dir.withhold("");
  say_unwritable(dir, dir_name, in_place, dialogs);
  return true;
}

std::vector<std::string> list_profiles(const WorkingDirectory& dir) {
  // The shell's redirection would follow a link left in the listing's place.
  remove_file(dir.at("temp.txt"));
  dir.run_shell("ls users/ > temp.txt");
  // A name holding a line feed is listed as two lines; neither is a profile.
  return names_in_listing(read_file(dir.at("temp.txt")), [&dir](const std::string& name) {
    struct stat st {};
    return lstat(dir.at("users/" + name).c_str(), &st) == 0;
  });
}

std::vector<std::string> names_in_listing(const std::string& listing,
                                          const std::function<bool(const std::string&)>& is_entry) {
  std::vector<std::string> names;
  for (std::string_view listed : lines_of(listing)) {
    if (names.size() >= most_names) break;
    std::string line(listed);
    if (line.empty() || splits_in_listing(line) || characters_in(line) > name_slot_width) continue;
    if (!is_entry || is_entry(line)) names.push_back(line);
  }
  return names;
}
