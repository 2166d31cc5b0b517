/*
 * Gathers the texts of the person's log files, within the file cap, and hands them to
 * next_words_in_context. The log stays paused until the words are worked out.
 */
#include "engine/prediction/prediction.h"

#include <string_view>

#include "engine/logs/log_folder.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/next_words.h"
#include "engine/system/capped_file.h"
#include "engine/system/working_directory.h"

std::vector<std::string> Prediction::next_row_words(const std::string& user_dir, const std::string& previous,
                                                    std::size_t n, const std::string& before) {
  // The day's file is read as the log has written it so far.
  LogPause reader(parts_.log);
  const WorkingDirectory& dir = parts_.dir;
  auto files = files_within_user_file_cap(dir, log_files(dir, user_dir + "/logs/", parts_.unreadable_logs),
                                          parts_.left_out_files);
  std::vector<std::string> texts = texts_of(files);
  // The views point into texts, which must stay alive and unchanged until the call below returns.
  std::vector<std::string_view> views(texts.begin(), texts.end());
  // before goes ahead of previous here, the reverse of this method's own parameters.
  return next_words_in_context(views, before, previous, n);
}
