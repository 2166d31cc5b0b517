#include "engine/prediction/merge.h"

#include <algorithm>
#include <bitset>
#include <unordered_set>
#include <vector>

#include "engine/system/collation.h"
#include "engine/system/text.h"

namespace {

// The first byte and the length (up to 63) of the listed lines: most of the
// user's texts, sentences after some years, have a pair that no listed word
// has and need no look-up.
class ListedShapes {
 public:
  void add(std::string_view line) { shapes_.set(shape(line)); }
  bool may_hold(std::string_view line) const { return shapes_.test(shape(line)); }

 private:
  static std::size_t shape(std::string_view line) {
    std::size_t first = line.empty() ? 0 : static_cast<unsigned char>(line[0]);
    return first * 64 + std::min<std::size_t>(line.size(), 63);
  }
  std::bitset<256 * 64> shapes_;
};

}  // namespace

// What "cat res2.txt res1.txt | sort | uniq -u" appends to the list: a word
// that the word list happens to hold twice must not vanish. Only the user's
// texts that the list holds are kept aside: the user's own are tens of
// thousands of sentences after some years, the list's matches a fixed number.
std::string words_not_among(const std::string& matches, const std::string& users_own) {
  std::vector<std::string_view> listed = lines_of(matches);
  std::unordered_set<std::string_view> in_list(listed.begin(), listed.end());
  ListedShapes shapes;
  for (auto line : listed) shapes.add(line);
  std::unordered_set<std::string_view> taken;
  // The user's lines one by one, as lines_of splits them, without a list of
  // all of them.
  std::string_view own = users_own;
  for (std::size_t start = 0; start < own.size();) {
    std::size_t end = std::min(own.find('\n', start), own.size());
    std::string_view line = own.substr(start, end - start);
    if (shapes.may_hold(line) && in_list.count(line) != 0) taken.insert(line);
    start = end + 1;
  }
  std::vector<std::string_view> added;
  for (auto line : listed) {
    if (taken.insert(line).second) added.push_back(line);
  }
  sort_as_sort_does(added);
  std::string text;
  for (auto line : added) (text += line) += '\n';
  return text;
}
