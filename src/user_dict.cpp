#include "user_dict.h"

#include <fstream>

#include "log_folder.h"
#include "process.h"
#include "scratch_file.h"

int update_user_dictionary(const std::string& log_dir) {
  std::string folder = log_dir + "/logs/";
  std::string dict = folder + "dict.txt";

  // The distinct lines of the whole folder. sort reads the files itself, so
  // no cat is needed in front of it.
  Argv collect = {"sort", "--"};
  auto files = log_files(folder);
  collect.insert(collect.end(), files.begin(), files.end());
  if (files.empty()) collect.push_back("/dev/null");
  processes().run_pipeline({{collect, {"uniq"}}, {"ref1.txt"}});

  // Every dictionary line is in ref1.txt too, so it occurs at least twice and
  // uniq -u drops it: what remains is new. A missing dict.txt counts as empty.
  Argv select = {"sort", "--", "ref1.txt"};
  if (std::ifstream(dict)) select.push_back(dict);
  processes().run_pipeline({{select, {"uniq", "-u"}}, {"ref2.txt"}});

  std::ofstream(dict, std::ios::app | std::ios::binary) << read_file("ref2.txt");
  remove_file("ref1.txt");
  remove_file("ref2.txt");
  return 0;
}
