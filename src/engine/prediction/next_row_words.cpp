/*
 * Loads the board's log files, within the user file cap, and has next_words count what followed
 * `previous` in them.
 */
#include "engine/prediction/next_row_words.h"

#include <string_view>

#include "engine/board/board.h"
#include "engine/logs/log_folder.h"
#include "engine/prediction/next_words.h"
#include "engine/system/capped_file.h"

std::vector<std::string> next_row_words(Board& board, const std::string& previous, std::size_t n) {
  // The day's file is read as the log has written it so far.
  LogPause reader(board.log);
  auto files = files_within_user_file_cap(
      board.dir, log_files(board.dir, board.dir_name + "/logs/", board.unreadable_logs), board.left_out_files);
  std::vector<std::string> texts;
  texts.reserve(files.size());
  for (const auto& file : files) {
    // A file that gives no text is skipped; the others still count.
    if (auto text = read_capped_file(board.dir, file, board.left_out_files)) texts.push_back(std::move(*text));
  }
  // These views point into `texts`, which must stay unchanged until next_words returns.
  std::vector<std::string_view> views(texts.begin(), texts.end());
  return next_words(views, previous, n);
}
