// The user's own texts for a prediction query, ranked by how often the logs
// hold them, worked out in the program rather than by five programs: on a
// folder of years, the personal dictionary holds tens of thousands of
// sentences, and sorting them twice through pipes made the sentence row
// several times slower than after the first year.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/system/capped_file.h"
#include "engine/system/collation.h"

// RankingCache::ranked answers what
//   grep -a -h -e '^PREFIX' -- FILES | sort | uniq -c | sort -n -r | awk '{ print $3 }'
// prints, for a `prefix` taken literally: the second blank-separated field of
// every distinct line beginning with `prefix`, most frequent first, lines as
// frequent in the reverse of sort's order in the environment's locale.
// Nothing when the answer could differ from the programs' (a line holding a
// control character other than a tab, or, in a collating locale, a character
// that the program has not seen the locale tell apart or two different lines
// that collate alike; a locale whose encoding is not UTF-8; a prefix that is
// not plain ASCII; a file that cannot be read; a file named twice): the
// programs must then be asked. A file larger than user_file_cap is left out
// (and said once, as `left_out` keeps), so that what is held grows with the
// files within the cap only.
//
// It answers from what earlier calls derived from each file: a file whose
// bytes are the kept ones is not parsed again, one that grew past a kept
// text ending in a line feed has only its new lines parsed, any other is
// parsed whole. The lines of each file stay counted in the reverse of sort's
// order, so a query over a dictionary of years and a few daily files merges
// and orders in one pass instead of sorting everything. Every file is still
// read whole and compared, so no file time or size is trusted: the cache
// holds at most the cap for each file it keeps.
class RankingCache {
 public:
  std::optional<std::string> ranked(const std::vector<std::string>& files, const std::string& prefix,
                                    LeftOutFiles& left_out);

  // A distinct matched line of a kept text, by its place in that text.
  struct Entry {
    std::uint64_t high;
    std::uint64_t low;
    std::size_t line_at;
    std::size_t line_size;
    std::size_t field_at;
    std::size_t field_size;
    long count;
  };

 private:
  struct Derived {
    std::size_t covered = 0;  // the bytes of the kept text parsed so far
    bool refused = false;
    std::vector<Entry> distinct;  // descending byte order
  };
  struct Kept {
    std::string folder;
    std::string text;
    std::map<std::string, Derived> by_prefix;
  };

  const Derived* brought_up_to_date(Kept& kept, const std::string& prefix, const UtilityOrder& order);
  void let_go_of_what_is_not_listed(const std::set<std::string>& listed, const std::set<std::string>& folders);

  // By absolute path: the same name in another working directory is
  // another file.
  std::map<std::string, Kept> files_;
  std::map<std::string, std::uint64_t> folder_last_used_;
  std::uint64_t uses_ = 0;
  // The order that the lists are kept in.
  const UtilityOrder* order_ = nullptr;
};
