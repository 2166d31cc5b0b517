// A year of daily use in the journal (about 1,000 presses a day): how much
// room it takes, and how long the report over it takes to open (reading the
// folder, the figures, the advice, the plots and the JSON).
// KIVO_BENCH_TINY=1 makes three days and times one opening.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/journal/format.h"
#include "engine/progress/export.h"
#include "engine/progress/plots.h"
#include "engine/progress/report.h"
#include "support/bench_env.h"

namespace {

using namespace bench;
using namespace std::chrono;

// One day as the board writes it: sessions of sentences of a few words, each
// word a group, a letter and a predicted word, now and then an ERASE.
class DayWriter {
 public:
  std::string text = std::string(journal_header_word) + "\t1\n";

  void day(int presses_wanted, unsigned seed) {
    at_ = 8 * 3600 * 1000;
    seed_ = seed;
    line("start\tdesktop\t1500\tword\tABC DEF GHI JKL MNO PQR STU VWX YZ# 123\t0\t0\t0");
    while (presses_ < presses_wanted) sentence();
    line("close");
  }

 private:
  unsigned next(unsigned n) {
    seed_ = seed_ * 1103515245 + 12345;
    return (seed_ >> 16) % n;
  }
  void line(const std::string& fields) {
    text += journal_time_of_day(at_) + '\t' + fields + '\n';
    at_ += 1 + next(3);
  }
  void choose(int stage, const char* kind) {
    at_ += 1500 + next(4000);
    line("press\t" + std::to_string(stage) + '\t' + std::to_string(next(6)) + '\t' + std::to_string(next(1500)));
    line(std::string("select\t") + kind);
    ++presses_;
  }
  void sentence() {
    int words = 3 + static_cast<int>(next(5)), characters = 0;
    for (int w = 1; w <= words; ++w) {
      choose(1, "group");
      choose(2, "letter");
      choose(3, "word");
      characters += 3 + static_cast<int>(next(5));
      line("length\t" + std::to_string(w) + '\t' + std::to_string(characters));
      if (next(10) == 0) {
        choose(4, "erase");
        line("length\t" + std::to_string(w - 1) + "\t0");
        choose(3, "word");
        line("length\t" + std::to_string(w) + '\t' + std::to_string(characters));
      }
    }
    choose(4, "done");
    line("sentence\t" + std::to_string(words) + '\t' + std::to_string(words) + '\t' + std::to_string(characters) +
         '\t' + std::to_string(words) + "\tcomposed");
    at_ += 800;
    line("press\t4\t2\t800");
    ++presses_;
  }

  std::int64_t at_ = 0;
  unsigned seed_ = 1;
  int presses_ = 0;
};

}  // namespace

int main() {
  bool tiny = std::getenv("KIVO_BENCH_TINY") != nullptr;
  int days = tiny ? 3 : 365;
  int openings = tiny ? 1 : 7;
  TempDir dir("kivo-progress-bench");
  fs::path journal = dir.path() / "ann" / "journal";
  fs::create_directories(journal);
  year_month_day today{year(2026), month(12), day(31)};
  std::uintmax_t bytes = 0;
  for (int d = 0; d < days; ++d) {
    DayWriter w;
    w.day(1000, static_cast<unsigned>(d + 1));
    fs::path file = journal / journal_file_name(year_month_day(sys_days(today) - std::chrono::days(d)));
    write_all(file, w.text);
    bytes += w.text.size();
  }

  std::vector<double> ms;
  std::size_t shown_days = 0;
  for (int i = 0; i < openings; ++i) {
    auto start = Clock::now();
    ProgressReport r = ProgressReader().read((dir.path() / "ann").string(), 365, today);
    std::vector<Plot> plots = plots_of(r);
    std::string json = report_json(r);
    ms.push_back(ms_since(start));
    shown_days = r.days.size() + (plots.empty() || json.empty() ? 1 : 0);
  }
  double mb = static_cast<double>(bytes) / 1e6;
  std::fprintf(report(), "journal of %d days of 1,000 presses: %.1f MB (limit 50 MB): %s\n", days, mb,
               mb < 50 ? "within" : "OVER");
  std::fprintf(report(), "report over %zu days opens in %.1f ms median of %d (limit 300 ms): %s\n", shown_days,
               median(ms), openings, median(ms) < 300 ? "within" : "OVER");
  return 0;
}
