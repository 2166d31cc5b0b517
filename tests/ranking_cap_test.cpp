// The ranking of the user's texts with a log file past the cap among them (a
// sparse daily file of hundreds of megabytes): that file is left out and
// said once, the others are ranked as before, and it costs no memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prediction/prediction.h"
#include "engine/prediction/ranking.h"
#include "engine/scanning/scan_model.h"
#include "engine/system/capped_file.h"
#include "support/engine_fixture.h"
#include "support/left_out_notice.h"
#include "support/peak_memory.h"

namespace {

namespace fs = std::filesystem;

class RankingCap : public EngineTest {
 protected:
  // The dictionary and a day of lines, and a sparse daily file of `size`.
  std::vector<std::string> folder_with_huge_file(std::uintmax_t size) {
    write(log_dir() / "dict.txt", "W abc \nW abd \nD hello there\nW abd \n");
    write(log_dir() / "19-Dec-2026", "W abd \nD hello there\nW abe \n");
    fs::path huge = log_dir() / (size > 256 * megabyte ? "21-Dec-2026" : "20-Dec-2026");
    write(huge, "W abq \n");
    fs::resize_file(huge, size);
    huge_ = huge.string();
    return {(log_dir() / "dict.txt").string(), (log_dir() / "19-Dec-2026").string(), huge_};
  }
  std::string huge_;
};

const std::uintmax_t huge_sizes[] = {256 * megabyte, 1024 * megabyte};

TEST_F(RankingCap, AFilePastTheCapIsLeftOutSaidOnceAndCostsNoMemory) {
  for (std::uintmax_t size : huge_sizes) {
    SCOPED_TRACE(size);
    auto files = folder_with_huge_file(size);
    std::vector<std::string> within(files.begin(), files.end() - 1);
    RankingCache cache;
    testing::internal::CaptureStderr();
    std::size_t rise = peak_memory_rise([&] {
      for (const char* prefix : {"W ab", "D ", "W ab"}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(cache.ranked(files, prefix, left_out_files), ranked_log_texts(within, prefix));
        EXPECT_EQ(ranked_log_texts(files, prefix), ranked_log_texts(within, prefix));
      }
    });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cache.ranked(files, "W ab", left_out_files), "abd\nabe\nabc\n");
    EXPECT_LE(rise, 8 * megabyte);
    EXPECT_EQ(times_left_out(err, huge_), 1) << err;
    fs::remove(huge_);
  }
}

// The programs are not handed the file either: a line that the program leaves
// to them (a control character) still gets the other files' answer.
TEST_F(RankingCap, ThePredictionAnswersFromTheOtherFiles) {
  write(workdir_ / "dict" / "A2Zwordslist.txt", "abz\n");
  for (const char* control : {"", "\x01"}) {
    SCOPED_TRACE(control[0] == '\0' ? "ranked by the program" : "ranked by the programs");
    folder_with_huge_file(256 * megabyte);
    write(log_dir() / "18-Dec-2026", std::string("W abc") + control + " \n");
    testing::internal::CaptureStderr();
    scan.chosen = letter_offer("ab", LetterItem::third);
    std::size_t rise = peak_memory_rise([&] {
      EXPECT_GE(init_query("ab"), 3);
      EXPECT_GE(init_query("ab"), 3);
    });
    std::string err = testing::internal::GetCapturedStderr();
    std::string res = read(workdir_ / "res.txt");
    EXPECT_EQ(res.substr(0, 4), "abd\n") << res;
    EXPECT_EQ(res.find("abq"), std::string::npos) << res;
    EXPECT_LE(rise, 8 * megabyte);
    // Named as the board names it, from its working directory. The file made
    // again in the second round may get the first one's inode, and is then
    // taken for the file already said.
    int said = times_left_out(err, "users/tester/logs/20-Dec-2026");
    EXPECT_TRUE(control[0] == '\0' ? said == 1 : said <= 1) << err;
    fs::remove(huge_);
  }
}

}  // namespace
