// The entries of a user's log folder that outside programs read.
#pragma once

#include <set>
#include <string>
#include <vector>

class WorkingDirectory;

// The log files already said to be unreadable: each is said once.
struct UnreadableLogs {
  std::set<std::string> said;
};

// The paths of the regular files of `folder` (ending in '/') whose names do
// not begin with '.', the personal dictionary included, in name order. A link
// is left out, wherever it points, and so is a file that cannot be read (said
// once on standard error): one such file would make the programs reading the
// folder give nothing at all. The folder is named from `dir`, and so are the
// paths.
std::vector<std::string> log_files(const WorkingDirectory& dir, const std::string& folder, UnreadableLogs& unreadable);

// Whether `name` is, whole, the name of the least recently modified entry of
// `folder` that a listing shows (names not beginning with '.'), and no entry
// as old has a name that a listing cannot give whole (one holding a blank, a
// tab or a line feed).
bool is_oldest_entry(const WorkingDirectory& dir, const std::string& folder, const std::string& name);

// The entries of `folder` (ending in '/') that the board writes and its
// pruning may remove: the daily logs and the personal dictionary
// (is_own_log_file_name), files or links but never a folder. Oldest first;
// of entries of one age, the name that sorts last first, as a listing by
// time ends.
std::vector<std::string> own_entries_oldest_first(const WorkingDirectory& dir, const std::string& folder);

// The other entries that a listing shows (names not beginning with '.'), in
// name order: what someone else put there, such as the files of a stick the
// folder is a link to.
std::vector<std::string> other_entries(const WorkingDirectory& dir, const std::string& folder);
