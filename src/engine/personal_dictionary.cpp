#include "engine/personal_dictionary.h"

#include <fstream>
#include <unordered_set>

#include "engine/files.h"
#include "engine/log_folder.h"
#include "engine/process_runner.h"
#include "engine/text.h"

int update_user_dictionary(const std::string& log_dir) {
  std::string folder = log_dir + "/logs/";
  std::string dict = folder + "dict.txt";

  // The distinct lines of the whole folder. sort reads the files itself, so
  // no cat is needed in front of it.
  Argv collect = {"sort", "--"};
  auto files = log_files(folder);
  collect.insert(collect.end(), files.begin(), files.end());
  if (files.empty()) collect.push_back("/dev/null");
  bool collected = processes().run_pipeline({{collect, {"uniq"}}, {"ref1.txt"}}).complete_after_first();

  // The new lines: those of ref1.txt that dict.txt does not hold yet, in
  // ref1.txt's sorted order. This is what "sort ref1.txt dict.txt | uniq -u"
  // gives, since every dictionary line is in ref1.txt too, without sorting
  // the whole folder a second time. A missing dict.txt counts as empty.
  std::string ref1 = collected ? read_file("ref1.txt") : std::string();
  std::string known = read_file(dict);
  std::unordered_set<std::string_view> in_dictionary;
  for (auto line : lines_of(known)) in_dictionary.insert(line);
  std::string ref2;
  for (auto line : lines_of(ref1)) {
    if (!in_dictionary.count(line)) (ref2 += line) += '\n';
  }

  // Nothing is appended when a scratch file could not be written. A
  // dictionary whose last line lost its line feed (a write cut short) would
  // glue the first new line onto it.
  if (!collected || !write_file("ref2.txt", ref2)) ref2.clear();
  if (!ref2.empty() && !known.empty() && known.back() != '\n') ref2.insert(ref2.begin(), '\n');
  std::ofstream(dict, std::ios::app | std::ios::binary) << ref2;
  remove_file("ref1.txt");
  remove_file("ref2.txt");
  return 0;
}
