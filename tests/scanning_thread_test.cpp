// The scanning thread against a board shared with the toolkit's thread: while
// switch events arrive from another thread, the board is closed and the
// scanner stopped; the thread must end within a bound, and touch the board
// only under its lock. Built with ThreadSanitizer as well (test.sh).
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <random>
#include <thread>

#include "engine/config/config.h"
#include "engine/scanning/scan_model.h"
#include "engine/scanning/scanner.h"
#include "engine/switch/input.h"
#include "engine/system/stop_request.h"
#include "engine/view/view.h"
#include "support/engine_fixture.h"

namespace {

using std::chrono::milliseconds;

// The toolkit's lock is a real mutex here; a closed board ignores what the
// scanner still does, as the program's board does after its close.
class SharedBoard final : public BoardView {
 public:
  explicit SharedBoard(FakeBoard& inner) : inner_(inner) {}
  void lock() override {
    mutex_.lock();
    inner_.lock();
  }
  void unlock() override {
    inner_.unlock();
    mutex_.unlock();
  }
  void paint(WidgetRef w, Colour c) override {
    if (!closed_) inner_.paint(w, c);
  }
  void set_text(WidgetRef w, const std::string& text) override {
    if (!closed_) inner_.set_text(w, text);
  }

  // As the close handler does it: under the lock.
  void close() {
    BoardLock lock(*this);
    closed_ = true;
  }

 private:
  FakeBoard& inner_;
  std::mutex mutex_;
  bool closed_ = false;
};

class ScanningThread : public EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_.set_view(shared_);
    set_processes(&runner_without_board_);
    // The real pace of the polls, shortened: the scanner and the presses
    // interleave as they do on the board.
    set_dwell_sleep([](unsigned) { usleep(2000); });
    scan.stage = Stage::groups;
  }

  SharedBoard shared_{board_};
  // The lock check of the fixture's runner reads the board from the scanning
  // thread without the lock; here the lock is a real one.
  RecordingRunner runner_without_board_;
};

TEST_P(ScanningThread, StopsWithinABoundWhileSwitchEventsArriveAndTheBoardCloses) {
  spell_mode = GetParam() % 2;
  std::thread scanner([this] { run_scan(); });
  std::atomic<bool> pressing{true};
  std::thread presser([this, &pressing, seed = GetParam()] {
    std::mt19937 random(static_cast<unsigned>(seed));
    while (pressing.load()) {
      engine_.input().press();
      usleep(std::uniform_int_distribution<unsigned>(500, 8000)(random));
    }
  });
  usleep(300000 + 100000 * static_cast<unsigned>(GetParam()));

  auto ended = std::async(std::launch::async, [&scanner] {
    scanner.join();
    return true;
  });
  shared_.close();
  request_stop();
  bool in_time = ended.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  pressing.store(false);
  presser.join();
  if (!in_time) std::abort();  // a thread that never ends cannot be left to the next test
  EXPECT_TRUE(ended.get());
  EXPECT_FALSE(board_.locked());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScanningThread, ::testing::Range(1, 5));

}  // namespace
