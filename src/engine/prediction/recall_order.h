// The order of the recalled sentences when the person asks for them by
// recency: a sentence said often lately comes first, one said once long ago
// last, so that what a person says again and again these days is on the
// first page of a list of years.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Each time a sentence was said counts half as much as this many sentences
// later: a week of a few dozen sentences a day outweighs a year's old ones.
inline constexpr double recall_half_life = 32;

// The log files of a folder ordered by the day their names give ("03-Jan-2027"
// and the like, the names the board gives the daily files), oldest first;
// a name that gives no day (the personal dictionary) before all of them.
std::vector<std::string> log_files_by_day(std::vector<std::string> files);

// The texts of `ranked` (one a line, each ended by a line feed: the second
// field of the sentence lines beginning with `line_prefix`, most frequent
// first) ordered by how recently and how often the lines of `log_texts`
// (oldest first) said them: each line counts 1/2 to the power of its age
// over recall_half_life, its age the number of sentence lines (those
// beginning with `sentence_tag`) after it. Texts of equal weight, and texts
// no line says, keep the order of `ranked`.
std::string most_recent_first(const std::string& ranked, const std::vector<std::string_view>& log_texts,
                              std::string_view sentence_tag, std::string_view line_prefix);
