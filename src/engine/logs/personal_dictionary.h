// The personal dictionary: every distinct line that the user's log files have
// held, kept in dict.txt in the log folder so that the prediction still finds
// a word after the daily file that held it has been pruned.
#pragma once

#include <string>

#include "engine/logs/log_folder.h"
#include "engine/system/failure_notice.h"

class LeftOutFiles;
class StopRequest;
class WorkingDirectory;

class PersonalDictionary {
 public:
  // Files are named from `dir`; scratch files that cannot be written are not
  // said once a stop is requested. The log folder's unreadable files and
  // files past the cap are said once for the board, with its other readers.
  PersonalDictionary(const WorkingDirectory& dir, const StopRequest& stop, UnreadableLogs& unreadable,
                     LeftOutFiles& left_out)
      : dir_(dir), stop_(stop), unreadable_(unreadable), left_out_(left_out) {}
  PersonalDictionary(const PersonalDictionary&) = delete;
  PersonalDictionary& operator=(const PersonalDictionary&) = delete;

  // `log_dir` is the user's folder without a trailing '/'; the log folder is
  // `log_dir` + "/logs/". Called with the log stream closed. Always 0. A
  // dictionary that cannot be written (a link, a full disk) is said once on
  // standard error and left as it is. A daily file larger than user_file_cap
  // is left out, and a dictionary larger than it gets no lines (each said
  // once), so that an update holds at most the cap for each file.
  int update(const std::string& log_dir);

  // Makes the dictionary at `path` when it is missing and sets its time to now,
  // at board start; a link or anything else but a regular file in its place is
  // left alone and said on standard error.
  void touch(const std::string& path);

 private:
  const WorkingDirectory& dir_;
  const StopRequest& stop_;
  UnreadableLogs& unreadable_;
  LeftOutFiles& left_out_;
  FailureNotice notice_;
};
