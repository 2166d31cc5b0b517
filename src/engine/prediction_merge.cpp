#include "engine/prediction_merge.h"

#include <unordered_set>
#include <vector>

#include "engine/collation.h"
#include "engine/text.h"

// What "cat res2.txt res1.txt | sort | uniq -u" appends to the list: a word
// that the word list happens to hold twice must not vanish.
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
