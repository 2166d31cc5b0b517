// A person's users/<name>/aac.conf as the settings window opens and saves it.
#pragma once

#include <string>

class WorkingDirectory;

struct PersonSettings {
  // The file's text; aac.conf.default's for a person without a file yet.
  std::string text;
  // Why the file cannot be edited (it is left as it is); empty when it can.
  std::string problem;
};

// `name` must be one that acceptable_name accepts; the files are those of
// the working directory `dir`.
PersonSettings open_person_settings(const WorkingDirectory& dir, const std::string& name);

// Writes `text` as the person's aac.conf (making their folder when it is
// missing) through a temporary file and a rename; empty, or why it could not.
std::string save_person_settings(const WorkingDirectory& dir, const std::string& name, const std::string& text);
