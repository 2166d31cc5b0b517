// The user's profile: the folder users/<name> with its aac.conf, made the
// first time a name is used, and the copy of that configuration into the
// working directory, where the board reads it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Tracer;
class WorkingDirectory;

// The dialogs that the login shows; each waits until the user closes it.
class LoginDialogs {
 public:
  virtual ~LoginDialogs() = default;
  virtual void error(const std::string& text) = 0;
  virtual void info(const std::string& text) = 0;
};

// The profile folder of `name`: "users/" followed by the name.
std::string profile_folder(const std::string& name);

// A name is one folder name under users/: not empty, no '/', not "." or "..",
// and nothing that the listing of users/ splits on (a blank, a tab, a line
// break), which would list it as other names.
bool acceptable_name(const std::string& name);

// Whether `name` holds a character that the listing of users/ splits on.
bool splits_in_listing(const std::string& name);
// What the login says of a name it does not accept.
std::string name_refusal(const std::string& name);

// The configuration given to a profile that has lost its own: the setting
// KIVO_FALLBACK_CONF, or the build's default.
std::string fallback_conf_path();

// Makes or restores the profile of `name` (its folder "users/" followed by the
// name) and copies its configuration to "aac.conf" in the working directory
// `dir`. False, after the error dialog, when the name is refused; nothing is
// created then. Where the previous user's aac.conf can be neither removed nor
// replaced, `dir` withholds it from the board.
bool provision_profile(WorkingDirectory& dir, const Tracer& trace, const std::string& name, LoginDialogs& dialogs);

// The names offered by the login window: the lines of the listing of users/
// in temp.txt, at most 15, each of at most 14 characters, counted as the name
// field counts them, not in bytes (longer ones cannot be a name typed into
// the login window, so they are left out). A folder whose name holds a
// character the listing splits on is left out whole, never listed in pieces.
std::vector<std::string> list_profiles(const WorkingDirectory& dir);

// The names that list_profiles takes from the text of such a listing; with
// `is_entry`, only those it accepts.
std::vector<std::string> names_in_listing(const std::string& listing,
                                          const std::function<bool(const std::string&)>& is_entry = {});
