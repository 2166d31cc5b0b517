// A person's users/<name>/aac.conf as the settings window opens and saves it.
#pragma once

#include <optional>
#include <string>

class WorkingDirectory;

struct PersonSettings {
  // The file's text; aac.conf.default's for a person without a file yet.
  std::string text;
  // Why the file cannot be edited (it is left as it is); empty when it can.
  std::string problem;
  // Whether the person had a file of their own.
  bool own_file = false;
};

// `name` must be one that acceptable_name accepts; the files are those of
// the working directory `dir`. The file is read once, within the cap of the
// user's files (capped_file.h). The temporary files of a save that never
// ended are removed first.
PersonSettings open_person_settings(const WorkingDirectory& dir, const std::string& name);

// The person's settings as they are now, when another program has changed
// them since `opened` was read; nothing when they are as they were.
std::optional<PersonSettings> changed_since(const WorkingDirectory& dir, const std::string& name,
                                            const PersonSettings& opened);

// Writes `text` as the person's aac.conf (making their folder when it is
// missing) through a temporary file and a rename; empty, or why it could not.
// A file that someone made read-only is left as it is.
std::string save_person_settings(const WorkingDirectory& dir, const std::string& name, const std::string& text);

// Removes the temporary files that a save killed on its way left in the
// person's folder; the file itself is whole, old or new.
void remove_left_temporaries(const WorkingDirectory& dir, const std::string& name);
