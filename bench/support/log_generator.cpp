/*
 * Simulates a user's days at the board and leaves behind the log folders such use would produce.
 * Words drawn from a seeded generator become each day's log lines, while retention and the
 * dictionary update are the board's own code run on those files. File times are set to the
 * simulated dates, so the steps of a day must keep their order: morning start, log, dictionary,
 * then snapshot. Finished snapshots are kept under a data folder with a completion mark, and later
 * calls reuse them.
 */
#include "log_generator.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "bench_board.h"
#include "bench_env.h"
#include "engine/board/board.h"
#include "engine/logs/personal_dictionary.h"
#include "engine/logs/retention.h"
#include "engine/logs/usage_log.h"

namespace bench {

namespace {

// Words drawn by rank with weight 1/r^s. Ranks are given to the word list's
// words in a fixed shuffled order, so frequent words start with every letter.
class ZipfWords {
 public:
  // Builds running totals of the rank weights for draw() to search. With s = 1 and three words
  // they are 1, 1.5 and about 1.83. The shuffle and the draws advance the same generator, so the
  // seed fixes both.
  ZipfWords(const fs::path& word_list, double s, std::mt19937& rng) : rng_(rng) {
    std::ifstream in(word_list);
    std::string w;
    while (in >> w) words_.push_back(w);
    // draw() reads cumulative_.back() and indexes words_, so neither may be empty.
    if (words_.empty()) throw std::runtime_error("empty word list " + word_list.string());
    std::shuffle(words_.begin(), words_.end(), rng_);
    cumulative_.reserve(words_.size());
    double total = 0;
    for (std::size_t r = 1; r <= words_.size(); ++r) {
      total += 1.0 / std::pow(static_cast<double>(r), s);
      cumulative_.push_back(total);
    }
  }

  const std::string& draw() {
    double u = std::uniform_real_distribution<double>(0, cumulative_.back())(rng_);
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), u);
    // upper_bound gives the end when rounding makes u equal to the total; the cap then picks the
    // last word. Normally, with totals 1, 1.5 and 1.83, u = 1.2 gives index 1.
    std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(it - cumulative_.begin()), words_.size() - 1);
    return words_[i];
  }

 private:
  // Held by reference, so the generator must outlive this object.
  std::mt19937& rng_;
  std::vector<std::string> words_;
  std::vector<double> cumulative_;
};

void set_mtime(const fs::path& p, std::time_t when) {
  timeval times[2] = {{when, 0}, {when, 0}};
  utimes(p.c_str(), times);
}

// The sentence line as the DONE step writes it: the sentence field's text
// (entries joined by blanks, with a trailing blank) less its last character,
// cut to 30 characters, every blank but the last character's written as '-'.
std::string sentence_line(const std::vector<std::string>& words) {
  std::string shown;
  for (const auto& w : words) shown += w + ' ';
  std::string text = shown;
  if (text.size() >= 2) text.pop_back();
  if (text.size() > 30) text.resize(30);
  // Stops before the last character, so a blank that the cut left at the end stays a blank. "the
  // cat sat " becomes "the-cat-sat".
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == ' ') text[i] = '-';
  }
  return "D  " + text + "\n";
}

// Splits the day's words evenly over its sentences: 205 words in 20 sentences give 10 each, and
// the 5 left over follow without a sentence line. The inner max avoids dividing by zero, the outer
// one keeps at least one word per sentence.
std::string day_lines(ZipfWords& words, const UsagePlan& plan) {
  std::string out;
  int per_sentence = std::max(1, plan.words_per_day / std::max(1, plan.sentences_per_day));
  int written = 0;
  for (int s = 0; s < plan.sentences_per_day; ++s) {
    std::vector<std::string> sentence;
    for (int k = 0; k < per_sentence && written < plan.words_per_day; ++k, ++written) {
      const std::string& w = words.draw();
      out += "W " + w + " \n";
      sentence.push_back(w);
    }
    if (sentence.size() >= 2) out += sentence_line(sentence);
  }
  for (; written < plan.words_per_day; ++written) out += "W " + words.draw() + " \n";
  return out;
}

}  // namespace

std::tm morning_of(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 9;
  // A negative value lets mktime work out whether daylight saving time applies.
  t.tm_isdst = -1;
  return t;
}

std::vector<std::string> generate_log_folders(const fs::path& workdir, const UsagePlan& plan,
                                              const std::vector<int>& snapshot_days, const fs::path& snapshot_dir,
                                              ProcessRunner& runner) {
  std::vector<std::string> described;
  std::mt19937 rng(plan.seed);
  ZipfWords words(runtime_dir() / "dict" / "A2Zwordslist.txt", plan.zipf, rng);

  InDir in(workdir);
  // A board over the working directory just entered, for its start and its
  // dictionary; it shows nothing and traces nothing.
  BenchBoard bench_board({}, runner);
  Board& board = bench_board.board;
  const std::string logdir = "users/" + bench_user + "/logs/";
  fs::create_directories(logdir);
  // A tm_year of 0 counts as unset, so a plan cannot start in 1900.
  std::tm first = plan.first_day.tm_year ? plan.first_day : morning_of(2025, 2, 3);
  std::time_t start = std::mktime(&first);

  for (int day = 1; day <= plan.days; ++day) {
    // Days are a fixed 86400 seconds, so a daylight saving change shifts the local hour by one;
    // starting at 9 keeps the date right.
    std::time_t morning = start + static_cast<std::time_t>(day - 1) * 86400;
    {
      // The board's own start: retention, then the dictionary file made sure of.
      QuietStdout quiet;
      maintain_userlogs(board.dir(), board.trace(), logdir);
    }
    fs::path dict = fs::path(logdir) / "dict.txt";
    if (!fs::exists(dict)) write_all(dict, "");
    set_mtime(dict, morning);

    fs::path today = fs::path(logdir) / log_file_name(morning);
    write_all(today, day_lines(words, plan), true);
    set_mtime(today, morning + 10 * 3600);

    auto before = fs::file_size(dict);
    board.dictionary().update("users/" + bench_user);
    // A dictionary that changed size is dated 18:59 on a day begun at 9:00, a minute before the
    // daily file, which so stays the newer of the two.
    if (fs::file_size(dict) != before) set_mtime(dict, morning + 10 * 3600 - 60);

    if (std::find(snapshot_days.begin(), snapshot_days.end(), day) != snapshot_days.end()) {
      fs::path target = snapshot_dir / (std::to_string(day) + "d");
      fs::remove_all(target);
      copy_tree(workdir, target);
      described.push_back(std::to_string(day) + " days: " + describe_folder(target / logdir));
    }
  }
  return described;
}

fs::path prepared_folder(int days) {
  // A tiny run stands a folder of at most three days in for each.
  const std::vector<int> snapshots = tiny() ? std::vector<int>{1, 3} : std::vector<int>{1, 30, 365};
  if (tiny()) days = std::min(days, 3);
  fs::path root = tiny() ? data_dir() / "tiny" : data_dir();
  fs::path target = root / (std::to_string(days) + "d");
  fs::path done = root / "complete";
  // The mark is written only after every snapshot is built, so an interrupted build is not taken
  // for a finished one.
  if (fs::exists(done) && fs::exists(target / "users" / bench_user / "logs")) return target;

  fs::create_directories(root);
  std::fprintf(report(), "Preparing log folders of %d days at most under %s (once)...\n", snapshots.back(),
               root.c_str());
  std::fflush(report());
  auto t0 = Clock::now();
  TempDir work("kivo-logs");
  UsagePlan plan;
  plan.days = snapshots.back();
  auto lines = generate_log_folders(work.path(), plan, snapshots, root);
  std::ofstream mark(done);
  for (const auto& l : lines) {
    mark << l << "\n";
    std::fprintf(report(), "  %s\n", l.c_str());
  }
  std::fprintf(report(), "  (prepared in %.1f s)\n", ms_since(t0) / 1000);
  std::fflush(report());
  // Reached when the day count is not one of the snapshots, such as 7.
  if (!fs::exists(target)) throw std::runtime_error("no prepared folder for " + std::to_string(days) + " days");
  return target;
}

std::string describe_folder(const fs::path& logs) {
  std::size_t entries = 0;
  std::uintmax_t bytes = 0;
  for (const auto& e : fs::directory_iterator(logs)) {
    if (e.path().filename().string()[0] == '.') continue;
    ++entries;
    if (e.is_regular_file()) bytes += e.file_size();
  }
  std::size_t dict_lines = 0;
  {
    std::ifstream in(logs / "dict.txt");
    std::string line;
    while (std::getline(in, line)) ++dict_lines;
  }
  // Stays "?" when du cannot be started or prints nothing.
  std::string du = "?";
  if (std::FILE* p = popen(("du -ch '" + logs.string() + "' | tail -1").c_str(), "r")) {
    char buf[64] = {};
    if (std::fgets(buf, sizeof buf, p)) {
      du = buf;
      du = du.substr(0, du.find_first_of(" \t\n"));
    }
    pclose(p);
  }
  std::ostringstream out;
  // dict.txt must exist: one entry is subtracted for it, and file_size throws without it.
  out << entries << " entries (" << entries - 1 << " daily files + dict.txt), " << bytes << " bytes, du -ch " << du
      << ", dict.txt " << dict_lines << " lines (" << fs::file_size(logs / "dict.txt") << " bytes)";
  return out.str();
}

// Gives an empty path when there is no daily file; of equally new files the first one visited
// wins.
fs::path newest_daily_file(const fs::path& logs) {
  fs::path best;
  fs::file_time_type best_time{};
  for (const auto& e : fs::directory_iterator(logs)) {
    if (e.path().filename() == "dict.txt" || !e.is_regular_file()) continue;
    // The first file is taken whatever its time, since the file clock's epoch may lie later than
    // real file times.
    if (best.empty() || e.last_write_time() > best_time) {
      best = e.path();
      best_time = e.last_write_time();
    }
  }
  return best;
}

}  // namespace bench
