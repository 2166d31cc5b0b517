// The user's own texts for a prediction query, ranked by how often the logs
// hold them, worked out in the program rather than by five programs: on a
// folder of years, the personal dictionary holds tens of thousands of
// sentences, and sorting them twice through pipes made the sentence row
// several times slower than after the first year.
#pragma once

#include <optional>
#include <string>
#include <vector>

// What
//   grep -a -h -e '^PREFIX' -- FILES | sort | uniq -c | sort -n -r | awk '{ print $3 }'
// prints, for a `prefix` taken literally: the second blank-separated field of
// every distinct line beginning with `prefix`, most frequent first, lines as
// frequent in descending byte order. Nothing when the answer could differ
// from the programs' (a locale whose order is not byte order, a line holding
// a control character other than a tab, a prefix that is not plain ASCII, a
// file that cannot be read): the programs must then be asked.
std::optional<std::string> ranked_log_texts(const std::vector<std::string>& files, const std::string& prefix);
