// The scanning stages: each pass offers one item of the current stage (it is
// highlighted, spoken and waited on for one dwell) and hands a press to the
// selection handler. Where the scan is lives in the board's scan model.
#pragma once

#include "engine/model/stage.h"

struct BoardParts;

class Scanner {
 public:
  explicit Scanner(BoardParts& board) : board_(&board) {}
  void pass();

 private:
  void group_pass();
  void offer_group();
  void letter_pass();
  void prediction_pass();
  void done_erase_pass();

  bool rest_is_due();
  void query_first_page();
  void turn_page();
  void prediction_item(RowItem item);
  void row_back();
  void keep_prefix();
  // DONE or ERASE on offer; true on a press.
  bool offer_done_erase_item(DoneEraseItem item);

  BoardParts* board_;
  // Groups offered one after another without a press.
  long silent_groups_ = 0;
};

// The scanning thread's body: runs passes until a stop is requested.
void run_scan(BoardParts& board);
