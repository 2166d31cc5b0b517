#include "user_dict.h"

#include <fstream>

#include "log_folder.h"
#include "process.h"
#include "scratch_file.h"

namespace {

// True for a missing or empty file, and for one whose last byte is a line feed.
bool ends_a_line(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  return in.get() == '\n';
}

}  // namespace

int update_user_dictionary(const std::string& log_dir) {
  std::string folder = log_dir + "/logs/";
  std::string dict = folder + "dict.txt";

  // The distinct lines of the whole folder. sort reads the files itself, so
  // no cat is needed in front of it.
  Argv collect = {"sort", "--"};
  auto files = log_files(folder);
  collect.insert(collect.end(), files.begin(), files.end());
  if (files.empty()) collect.push_back("/dev/null");
  bool collected = processes().run_pipeline({{collect, {"uniq"}}, {"ref1.txt"}});

  // Every dictionary line is in ref1.txt too, so it occurs at least twice and
  // uniq -u drops it: what remains is new. A missing dict.txt counts as empty.
  Argv select = {"sort", "--", "ref1.txt"};
  if (std::ifstream(dict)) select.push_back(dict);
  bool selected = collected && processes().run_pipeline({{select, {"uniq", "-u"}}, {"ref2.txt"}});

  // A scratch file that could not be written may still hold an older run's
  // lines: nothing is appended then. A dictionary whose last line lost its
  // line feed (a write cut short) would glue the first new line onto it.
  std::string added = selected ? read_file("ref2.txt") : std::string();
  if (!added.empty() && !ends_a_line(dict)) added.insert(added.begin(), '\n');
  std::ofstream(dict, std::ios::app | std::ios::binary) << added;
  remove_file("ref1.txt");
  remove_file("ref2.txt");
  return 0;
}
