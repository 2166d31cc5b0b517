/*
 * Runs two jobs as chains of shell pipelines that hand results on through scratch files in one
 * directory, so the order of the calls matters. `first_page` ranks matching log lines, adds the
 * remaining list words, counts the result and fetches up to four entries. `dictionary_update`
 * appends to dict.txt the log lines it does not hold yet.
 */
#include "reference/shell_reference.h"

#include "engine/system/files.h"
#include "engine/system/process_runner.h"
#include "engine/system/text.h"

namespace shell_reference {

namespace {

void sh(const RunPlace& place, const std::string& command) {
  spawning_runner().run({"sh", "-c", command}, no_limit, place);
}

}  // namespace

int first_page(const std::string& query, const std::string& user_dir, const std::filesystem::path& dir) {
  RunPlace place{dir};
  bool sentence = query == " ";
  std::string log_tag = sentence ? "^D " : "^W " + query;
  std::string list_pattern = sentence ? "" : "^" + query;
  std::string count_pattern = sentence ? "" : "^" + query.substr(0, 1);
  char first = query[0];
  std::string list = first == '1' || first == '2' || first == '3' ? "dict/temp.txt" : "dict/A2Zwordslist.txt";
  sh(place,
     "grep -h \"" + log_tag + "\" " + user_dir + "/logs/* | sort | uniq -c | sort -n -r | awk '{print $3}' > res1.txt");
  sh(place, "cp res1.txt res.txt");
  sh(place, "grep \"" + list_pattern + "\" " + list + " > let.txt");
  sh(place, "cat res1.txt let.txt > res2.txt");
  // `uniq -u` keeps lines that occur once. Ranked words stand in both inputs and drop out: with
  // abd ranked and abc, abd listed, only abc is added.
  sh(place, "cat res2.txt res1.txt | sort | uniq -u >> res.txt");
  sh(place, "grep -c \"" + count_pattern + "\" res.txt > resNo.txt");
  int n = leading_int(read_file(place.resolve("resNo.txt")), 0);
  for (int pos = 1; pos <= 4 && pos <= n; ++pos) {
    sh(place, "cat res.txt | head -" + std::to_string(pos) + " | tail -1 > resultAt.txt");
  }
  return n;
}

void dictionary_update(const std::string& user_dir, const std::filesystem::path& dir) {
  RunPlace place{dir};
  const std::string logs = user_dir + "/logs";
  sh(place, "cat " + logs + "/* | sort | uniq > ref1.txt");
  // ref1.txt already includes dict.txt's own lines, so those occur twice here and drop out.
  sh(place, "cat ref1.txt " + logs + "/dict.txt | sort | uniq -u > ref2.txt");
  sh(place, "cat ref2.txt >> " + logs + "/dict.txt");
  sh(place, "rm -f ref1.txt");
  sh(place, "rm -f ref2.txt");
}

}  // namespace shell_reference
