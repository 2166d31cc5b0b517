// Boards in one process are apart: each has its own working directory, its
// own log and predictions, and runs on a thread of
// its own beside the others, as kivo-sim's parts do.
#include <array>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/board/board.h"
#include "engine/prediction/prediction.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class TwoBoards : public EngineTest {
 protected:
  // A working directory of its own under the test's, with a user whose log
  // holds `word` and a word list that holds `listed`.
  fs::path lay_out(const std::string& name, const std::string& word, const std::string& listed) const {
    fs::path dir = workdir_ / name;
    write(dir / "users" / "ann" / "logs" / "dict.txt", "");
    write(dir / "users" / "ann" / "logs" / "today", "W " + word + " \n");
    write(dir / "dict" / "A2Zwordslist.txt", listed + "\n");
    return dir;
  }
};

TEST_F(TwoBoards, OnThreadsOfTheirOwnEachKeepsToItsFolder) {
  struct Side {
    std::string name, word, listed;
    fs::path dir;
    std::vector<std::string> first_page;
  };
  std::array<Side, 2> sides = {{{"one", "WATER", "WAIT", {}, {}}, {"two", "WAFFLE", "WALL", {}, {}}}};
  for (auto& s : sides) s.dir = lay_out(s.name, s.word, s.listed);

  std::vector<std::thread> running;
  for (auto& s : sides) {
    running.emplace_back([&s] {
      FakeBoard view;
      RecordingRunner runner;
      Board board(s.dir, {view, runner, [](unsigned) {}, nullptr, [](const std::string&) {}});
      board.set_user("ann", "users/ann");
      board.usage_log().open("users/ann/logs/today");
      for (int round = 0; round < 20; ++round) {
        int found = board.prediction().init_query(board.dir_name(), "WA");
        s.first_page.clear();
        for (int pos = 1; pos <= found; ++pos) s.first_page.push_back(board.prediction().run_query(pos));
      }
      board.usage_log().write_line("W %s \n", s.listed);
    });
  }
  for (auto& t : running) t.join();

  for (const auto& s : sides) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.first_page, (std::vector<std::string>{s.word, s.listed}));
    EXPECT_EQ(read(s.dir / "users" / "ann" / "logs" / "today"), "W " + s.word + " \nW " + s.listed + " \n");
    EXPECT_EQ(read(s.dir / "res.txt"), s.word + "\n" + s.listed + "\n");
  }
  // Nothing is written into the test board's own working directory.
  EXPECT_FALSE(fs::exists(workdir_ / "res.txt"));
}

}  // namespace
