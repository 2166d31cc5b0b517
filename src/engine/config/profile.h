// The user's profile: the folder users/<name> with its aac.conf, made the
// first time a name is used, and the copy of that configuration into the
// working directory, where the board reads it.
#pragma once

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

// A name is one folder name under users/: not empty, no '/', not "." or "..".
bool acceptable_name(const std::string& name);

// The configuration given to a profile that has lost its own: the setting
// KIVO_FALLBACK_CONF, or the build's default.
std::string fallback_conf_path();

// Makes or restores the profile of `name` (its folder "users/" followed by the
// name) and copies its configuration to "aac.conf" in the working directory
// `dir`. False, after the error dialog, when the name is refused; nothing is
// created then.
bool provision_profile(const WorkingDirectory& dir, const Tracer& trace, const std::string& name,
                       LoginDialogs& dialogs);

// The names offered by the login window: the words of the listing of users/
// in temp.txt, at most 15, each of at most 14 characters, counted as the name
// field counts them, not in bytes (longer ones cannot be a name typed into
// the login window, so they are left out).
std::vector<std::string> list_profiles(const WorkingDirectory& dir);

// The names that list_profiles takes from the text of such a listing.
std::vector<std::string> names_in_listing(const std::string& listing);
