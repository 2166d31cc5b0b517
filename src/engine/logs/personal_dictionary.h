// The personal dictionary: every distinct line that the user's log files have
// held, kept in dict.txt in the log folder so that the prediction still finds
// a word after the daily file that held it has been pruned.
#pragma once

#include <string>

class Board;

// `log_dir` is the user's folder without a trailing '/'; the log folder is
// `log_dir` + "/logs/". Called with the log stream closed. Always 0. A
// dictionary that cannot be written (a link, a full disk) is said once on
// standard error and left as it is. A daily file larger than user_file_cap
// is left out, and a dictionary larger than it gets no lines (each said
// once), so that an update holds at most the cap for each file.
int update_user_dictionary(Board& board, const std::string& log_dir);

// Makes the dictionary at `path` when it is missing and sets its time to now,
// at board start; a link or anything else but a regular file in its place is
// left alone and said on standard error.
void touch_dictionary(Board& board, const std::string& path);
