#include "engine/prediction.h"

#include <unordered_set>
#include <vector>

#include "engine/collation.h"
#include "engine/files.h"
#include "engine/log_folder.h"
#include "engine/process_runner.h"
#include "engine/profile.h"
#include "engine/scan_state.h"
#include "engine/sentence.h"
#include "engine/text.h"
#include "engine/trace.h"
#include "engine/usage_log.h"

std::string query_string;
int no_of_results = 0;

namespace {

const char* const text_of_counted_line = "{ print $3 }";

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

int count_lines_beginning_with(const std::string& text, const std::string& prefix) {
  int count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, prefix.size(), prefix) == 0) ++count;
    start = end + 1;
  }
  return count;
}

// The line at `pos` as "head -pos | tail -1" gives it: the last line when the
// text is shorter.
std::string line_at(const std::string& text, int pos) {
  std::string line;
  std::size_t start = 0;
  for (int i = 0; i < pos && start < text.size(); ++i) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line = text.substr(start, end - start) + '\n';
    start = end + 1;
  }
  return line;
}

// What "cat res2.txt res1.txt | sort | uniq -u" appends to the list: the
// word-list matches that are not the user's own, in sort's order, each once
// (a word that the list happens to hold twice must not vanish).
std::string words_not_among(const std::string& matches, const std::string& users_own) {
  std::unordered_set<std::string_view> taken;
  for (auto line : lines_of(users_own)) taken.insert(line);
  std::vector<std::string_view> added;
  for (auto line : lines_of(matches)) {
    if (taken.insert(line).second) added.push_back(line);
  }
  sort_as_sort_does(added);
  std::string text;
  for (auto line : added) (text += line) += '\n';
  return text;
}

int no_results() {
  no_of_results = 0;
  return 0;
}

}  // namespace

int init_query(const std::string& qString) {
  LogPause reader;

  bool sentence_query = begins_with(qString, ' ');
  std::string tag = sentence_query ? "D" : "W ";
  query_string = sentence_query ? " " : qString.substr(0, query_width);

  bool every_line = sentence_query || query_string.empty();
  std::string folder = dir_name + "/logs/";
  std::string log_pattern = literal_prefix_pattern(tag + query_string);
  std::string list_pattern = every_line ? "" : literal_prefix_pattern(query_string);
  char first = query_string.empty() ? '\0' : query_string[0];
  std::string word_list = first == '1' || first == '2' || first == '3' ? "dict/temp.txt" : "dict/A2Zwordslist.txt";

  trace("---> grep -a -h '%s' %s*\n", log_pattern.c_str(), folder.c_str());
  // -a: a file that grep would take for binary (a NUL left by a power cut, a
  // byte that is not valid in the locale's encoding) still gives its lines;
  // without it grep prints none of them.
  Argv search = {"grep", "-a", "-h", "-e", log_pattern, "--"};
  auto files = log_files(folder);
  search.insert(search.end(), files.begin(), files.end());
  if (files.empty()) search.push_back("/dev/null");
  Pipeline ranked{{search, {"sort"}, {"uniq", "-c"}, {"sort", "-n", "-r"}, {"awk", text_of_counted_line}},
                  {"res1.txt"}};
  Pipeline matches{{{"grep", "-a", "-e", list_pattern, "--", word_list}}, {"let.txt"}};
  // A list cut off at the time limit, or by a sort that failed, is no list.
  if (!processes().run_pipelines({ranked, matches}).complete_after_first()) return no_results();

  std::string res1 = read_file("res1.txt");
  std::string let = read_file("let.txt");
  if (!write_file("res2.txt", res1 + let)) return no_results();
  std::string res = res1 + words_not_among(let, res1);
  if (!write_file("res.txt", res)) return no_results();

  std::string counted_prefix = every_line ? "" : std::string(1, first);
  int count = count_lines_beginning_with(res, counted_prefix);
  // A scratch file that cannot be written gives no results, as for the others.
  if (!write_file("resNo.txt", std::to_string(count) + "\n")) return no_results();
  no_of_results = count;
  return no_of_results;
}

std::string run_query(int pos) {
  if (pos > no_of_results) return "";
  std::string line = line_at(read_file("res.txt"), pos);
  if (!write_file("resultAt.txt", line)) return "";
  std::string string = first_word(line).substr(0, entry_width);
  for (char& c : string) {
    if (c == '-') c = ' ';
  }
  return string;
}

void clean_query() {
  no_of_results = 0;
  query_string.clear();
}
