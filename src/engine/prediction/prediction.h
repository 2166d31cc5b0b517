// Word prediction: the ranked list of completions of a query, kept in the
// scratch file res.txt: first what this user wrote before, most frequent
// first, then the word list's words that are not among them.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/logs/log_folder.h"
#include "engine/prediction/ranking.h"
#include "engine/prediction/word_frequencies.h"
#include "engine/system/failure_notice.h"

class LeftOutFiles;
class StopRequest;
class Tracer;
class UsageLogFile;
class WorkingDirectory;

// The longest query, in characters.
inline constexpr std::size_t query_width = 29;

// What the prediction is given when it is made: where its files and
// programs are, the log it reads (closed around a search), the trace, the
// stop (a scratch file that cannot be written is not said once a stop is
// requested), and the notices of the log folder shared with its other
// readers.
struct PredictionParts {
  const WorkingDirectory& dir;
  UsageLogFile& log;
  const Tracer& trace;
  const StopRequest& stop;
  UnreadableLogs& unreadable_logs;
  LeftOutFiles& left_out_files;
};

// How the recalled sentences are ranked: by how often the logs hold them, or
// by how recently and how often, narrowed to a prefix given after the blank.
enum class RecallOrder { by_count, by_recency };

// How a query is ranked beyond the counts of the logs.
struct QueryWays {
  RecallOrder recall = RecallOrder::by_count;
  // Where set, the words that followed it in the person's finished
  // sentences come first in the row; those that followed `word_before` and
  // then it before them.
  std::string previous_word;
  std::string word_before;
};

class Prediction {
 public:
  explicit Prediction(PredictionParts parts) : parts_(parts) {}
  Prediction(const Prediction&) = delete;
  Prediction& operator=(const Prediction&) = delete;

  // Builds the list for the prefix `qString` from the logs of `user_dir`
  // ("users/ann") and returns its length. A prefix that begins with a blank
  // asks for the user's past sentences. Closes and reopens the log stream
  // around the search. By recency, the text after the blank of a sentence
  // query is the beginning of the sentences asked for ("GO" for GOOD-NIGHT).
  int init_query(const std::string& user_dir, const std::string& qString, const QueryWays& ways = {});

  // The entry at 1-based position `pos`, blanks restored; the empty text past
  // the end of the list and for a line that holds no word.
  std::string run_query(int pos);

  // Up to `n` words that most often followed `previous` (empty: that began a
  // sentence) in the finished sentences of the daily files and dict.txt of
  // `user_dir`; files past the cap are left out, as for the prediction row.
  // Where `before` is given, the words that followed it and then `previous`
  // come first.
  std::vector<std::string> next_row_words(const std::string& user_dir, const std::string& previous, std::size_t n,
                                          const std::string& before = "");

  // The query of the last init_query, at most 29 characters.
  const std::string& query_string() const { return query_string_; }
  // The number of entries of the current list.
  const int& no_of_results() const { return no_of_results_; }
  // No list and no query, as before the first (a benchmark's fresh board).
  void clear() {
    no_of_results_ = 0;
    query_string_.clear();
  }

 private:
  int no_results();
  int no_results_for_lack_of_room();
  std::vector<std::string> texts_of(const std::vector<std::string>& files);
  std::string recent_first(const std::vector<std::string>& files, const std::string& ranked,
                           const std::string& line_prefix);
  void say_word_list_unreadable(const std::string& word_list, int error);

  PredictionParts parts_;
  std::string query_string_;
  int no_of_results_ = 0;
  // Kept for the whole run: the personal dictionary of years is the same
  // from one query to the next.
  RankingCache ranking_;
  WordFrequencies frequencies_;
  FailureNotice scratch_notice_;
  // A missing word list leaves only the person's own words: said once for
  // each list, not at every letter, and again should it come back and go
  // once more.
  std::map<std::string, FailureNotice> word_list_notices_;
};
