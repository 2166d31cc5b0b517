// The scanning stages: each pass offers one item of the current stage (it is
// highlighted, spoken and waited on for one dwell) and hands a press to the
// selection handler.
#pragma once

// The group stage's half-step: `what` is what it does next (0 highlight,
// 1 advance); `index` the group button it highlights.
struct yes_or_no_args {
  int what = 0;
  int index = 0;
};

#include "engine/model/stage.h"

struct BoardParts;

class Scanner {
 public:
  explicit Scanner(BoardParts& board, yes_or_no_args start = {}) : board_(&board), group_step_(start) {}
  void pass();

  yes_or_no_args& group_step() { return group_step_; }

 private:
  void group_pass();
  void letter_pass();
  void prediction_pass();
  void done_erase_pass();

  void step_back();
  bool rest_is_due();
  void query_first_page();
  void turn_page();
  void prediction_item(RowItem item);

  BoardParts* board_;
  yes_or_no_args group_step_;
  // Number of results of the last prediction query.
  unsigned word_count_ = 0;
  // 1-based position of the next result to fetch.
  int label_iter_ = 1;
  // Groups offered one after another without a press.
  long silent_groups_ = 0;
};

// The scanning thread's body: runs passes until a stop is requested.
void run_scan(BoardParts& board);
