#include "engine/prediction/prediction.h"

#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "engine/logs/log_folder.h"
#include "engine/logs/log_line.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/context_order.h"
#include "engine/prediction/fetch.h"
#include "engine/prediction/merge.h"
#include "engine/prediction/next_words.h"
#include "engine/prediction/ranking.h"
#include "engine/prediction/recall_order.h"
#include "engine/prediction/word_frequencies.h"
#include "engine/system/capped_file.h"
#include "engine/system/failure_notice.h"
#include "engine/system/files.h"
#include "engine/system/process_runner.h"
#include "engine/system/stop_request.h"
#include "engine/system/text.h"
#include "engine/system/trace.h"
#include "engine/system/trace_lines.h"
#include "engine/system/working_directory.h"

namespace {

const char* const text_of_counted_line = "{ print $3 }";
const char* const general_word_list = "dict/A2Zwordslist.txt";

// Queries are matched literally: every character that means something in a
// basic regular expression is escaped.
std::string literal_prefix_pattern(const std::string& text) {
  std::string pattern = "^";
  for (char c : text) {
    if (c == '.' || c == '*' || c == '[' || c == ']' || c == '\\' || c == '^' || c == '$') pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// What ranked_log_texts works out, by the programs, into res1.txt.
Pipeline ranking_pipeline(const std::string& log_pattern, const std::vector<std::string>& files) {
  // -a: a file that grep would take for binary (a NUL left by a power cut, a
  // byte that is not valid in the locale's encoding) still gives its lines;
  // without it grep prints none of them.
  Argv search = {"grep", "-a", "-h", "-e", log_pattern, "--"};
  search.insert(search.end(), files.begin(), files.end());
  if (files.empty()) search.push_back("/dev/null");
  return {{search, {"sort"}, {"uniq", "-c"}, {"sort", "-n", "-r"}, {"awk", text_of_counted_line}}, {"res1.txt"}};
}

int count_lines_beginning_with(std::string_view text, const std::string& prefix) {
  int count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (text.compare(start, prefix.size(), prefix) == 0) ++count;
    start = end + 1;
  }
  return count;
}

// What grep -c counts in res.txt: the user's texts, then the list's words
// that are not among them. `users_own` ends in a line feed or is empty, so no
// line runs on from one part into the other.
int count_listed(const std::string& users_own, const std::string& added, const std::string& prefix) {
  return count_lines_beginning_with(users_own, prefix) + count_lines_beginning_with(added, prefix);
}

}  // namespace

int Prediction::no_results() {
  no_of_results_ = 0;
  return 0;
}

// A scratch file that cannot be written (a full disk) leaves the row empty;
// the person is told why once, not at every letter.
int Prediction::no_results_for_lack_of_room() {
  if (!parts_.stop.requested()) {
    scratch_notice_.failed(
        "cannot write the prediction's scratch files in the working directory; no words are offered until they can be "
        "written");
  }
  return no_results();
}

void Prediction::say_word_list_unreadable(const std::string& word_list, int error) {
  word_list_notices_[word_list].failed("cannot read the word list " + word_list + " (" + failure_text(error) +
                                       "); only the words this person wrote before are offered");
}

std::vector<std::string> Prediction::texts_of(const std::vector<std::string>& files) {
  std::vector<std::string> texts;
  texts.reserve(files.size());
  for (const auto& file : files) {
    if (auto text = read_capped_file(parts_.dir, file, parts_.left_out_files)) texts.push_back(std::move(*text));
  }
  return texts;
}

std::string Prediction::recent_first(const std::vector<std::string>& files, const std::string& ranked,
                                     const std::string& line_prefix) {
  std::vector<std::string> texts = texts_of(log_files_by_day(files));
  std::vector<std::string_view> views(texts.begin(), texts.end());
  return most_recent_first(ranked, views, sentence_tag, line_prefix);
}

int Prediction::init_query(const std::string& user_dir, const std::string& qString, const QueryWays& ways) {
  RecallOrder recall = ways.recall;
  LogPause reader(parts_.log);
  std::string& query_string = query_string_;
  const WorkingDirectory& dir = parts_.dir;

  bool sentence_query = begins_with(qString, ' ');
  std::string tag(sentence_query ? sentence_tag : word_tag);
  query_string = sentence_query ? " " : qString.substr(0, query_width);

  bool every_line = sentence_query || query_string.empty();
  std::string folder = user_dir + "/logs/";
  // The sentence lines are "D  TEXT": a beginning asked for follows both
  // blanks.
  std::string begun = sentence_query && recall == RecallOrder::by_recency ? qString.substr(1, query_width - 1) : "";
  std::string log_prefix = begun.empty() ? tag + query_string : tag + "  " + begun;
  std::string log_pattern = literal_prefix_pattern(log_prefix);
  std::string list_pattern = every_line ? "" : literal_prefix_pattern(query_string);
  char first = query_string.empty() ? '\0' : query_string[0];
  std::string word_list = first == '1' || first == '2' || first == '3' ? "dict/temp.txt" : general_word_list;

  parts_.trace.line(trace_line::log_search(log_pattern, folder));
  // A file past the cap is handed to neither the program's ranking nor the
  // programs', so that the answer does not depend on which one gives it.
  auto files = files_within_user_file_cap(dir, log_files(dir, folder, parts_.unreadable_logs), parts_.left_out_files);
  std::vector<std::string> opened;
  for (const auto& f : files) opened.push_back(dir.at(f));
  std::optional<std::string> ranked = ranking_.ranked(opened, log_prefix, parts_.left_out_files);
  std::vector<Pipeline> searches;
  if (!ranked) searches.push_back(ranking_pipeline(log_pattern, files));
  // A word list that is not a regular file (a named pipe would hold grep up)
  // matches nothing.
  if (int error = readable_file(dir.at(word_list)); error != 0) {
    say_word_list_unreadable(word_list, error);
    word_list = "/dev/null";
  } else {
    word_list_notices_[word_list].cleared();
  }
  searches.push_back({{{"grep", "-a", "-e", list_pattern, "--", word_list}}, {"let.txt"}});
  // As when awk cannot write it, a res1.txt that cannot be written gives no
  // list.
  bool ranked_written = !ranked || write_file(dir.at("res1.txt"), *ranked);
  // A list cut off at the time limit, or by a sort that failed, is no list.
  if (!dir.run_pipelines(searches).complete_after_first() || !ranked_written) return no_results();

  // The scratch files are written from their parts: after years, the
  // user's texts are a megabyte, and every copy of them grows the row's
  // time with the years.
  if (!ranked) ranked = read_file(dir.at("res1.txt"));
  const std::string& res1 = *ranked;
  std::string let = read_file(dir.at("let.txt"));
  if (!write_file_parts(dir.at("res2.txt"), {res1, let})) return no_results_for_lack_of_room();
  std::string added = words_not_among(let, res1);
  std::string users_own =
      sentence_query && recall == RecallOrder::by_recency ? recent_first(files, res1, log_prefix) : res1;
  // The general list's words, most frequent first where their frequencies
  // are shipped beside it.
  if (word_list == general_word_list) {
    if (const FrequencyTable* table = frequencies_.of_file(dir.at(std::string(word_frequencies_file))))
      added = most_frequent_first(added, *table);
  }
  if (!sentence_query && !query_string.empty() && !ways.previous_word.empty()) {
    // The words that followed the previous word, among those listed.
    std::vector<std::string> texts = texts_of(files);
    std::vector<std::string_view> views(texts.begin(), texts.end());
    std::vector<std::string> followers;
    for (auto& word :
         next_words_in_context(views, ways.word_before, ways.previous_word, std::numeric_limits<std::size_t>::max()))
      if (word.compare(0, query_string.size(), query_string) == 0) followers.push_back(std::move(word));
    users_own = followers_first(users_own + added, followers);
    added.clear();
  }
  if (!write_file_parts(dir.at("res.txt"), {users_own, added})) return no_results_for_lack_of_room();

  std::string counted_prefix = every_line ? "" : std::string(1, first);
  int count = users_own.empty() || users_own.back() == '\n'
                  ? count_listed(users_own, added, counted_prefix)
                  : count_lines_beginning_with(users_own + added, counted_prefix);
  // A scratch file that cannot be written gives no results, as for the others.
  if (!write_file(dir.at("resNo.txt"), std::to_string(count) + "\n")) return no_results_for_lack_of_room();
  scratch_notice_.cleared();
  no_of_results_ = count;
  return no_of_results_;
}

std::string Prediction::run_query(int pos) {
  if (pos > no_of_results_) return "";
  std::string line = line_at(read_first_lines(parts_.dir.at("res.txt"), pos), pos);
  if (!write_file(parts_.dir.at("resultAt.txt"), line)) return "";
  return entry_of_line(line);
}
