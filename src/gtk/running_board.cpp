#include "gtk/running_board.h"

#include <atomic>

namespace {

// Read by a signal handler: a lock-free atomic.
std::atomic<Board*> running{nullptr};

}  // namespace

Board* running_board() { return running.load(); }

void set_running_board(Board* board) { running.store(board); }
