#include "engine/prediction/ranking.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <endian.h>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/prediction/line_fields.h"
#include "engine/system/capped_file.h"
#include "engine/system/collation.h"

namespace {

namespace fs = std::filesystem;

bool plain_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Awk splits a line at blanks and tabs only, but an awk may take other
// control characters for blanks too, and a NUL ends a line for some programs.
bool holds_control_character(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte < ' ' && c != '\t') || byte == 0x7f;
  });
}

// A matched line, with its first sixteen bytes after the prefix as two
// numbers (big-endian, padded with zeros): comparing these first orders as
// comparing the lines (they hold no NUL), and nearly always decides without
// reading the lines themselves, which lie all over the files' texts. The
// field that becomes the result is found while the lines are read in order.
struct Matched {
  std::uint64_t high;
  std::uint64_t low;
  std::string_view line;
  std::string_view field;
};

std::uint64_t eight_bytes_at(std::string_view line, std::size_t at) {
  if (at + 8 <= line.size()) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + at, 8);
    return be64toh(word);
  }
  std::uint64_t word = 0;
  for (std::size_t i = at; i < at + 8; ++i)
    word = word << 8 | (i < line.size() ? static_cast<unsigned char>(line[i]) : 0u);
  return word;
}

Matched matched_line(std::string_view line, std::size_t skip) {
  return {eight_bytes_at(line, skip), eight_bytes_at(line, skip + 8), line, second_field(line)};
}

// Descending byte order.
bool before(const Matched& a, const Matched& b) {
  if (a.high != b.high) return a.high > b.high;
  if (a.low != b.low) return a.low > b.low;
  return a.line > b.line;
}

// The order in which the lists are kept: the reverse of sort's, which is
// descending byte order in the C locale. Two different lines that collate
// alike are a tie: sort would leave them in the order it read them, which
// the lists do not keep, so an answer that met one is refused.
class Descending {
 public:
  explicit Descending(const UtilityOrder& order) : order_(order) {}
  // Negative when `a` comes first, 0 for the same line.
  int operator()(const Matched& a, const Matched& b) {
    if (order_.by_bytes()) return before(a, b) ? -1 : before(b, a) ? 1 : 0;
    if (a.line == b.line) return 0;
    int order = order_.compare(a.line, b.line);
    if (order == 0) tied_ = true;
    return order > 0 ? -1 : 1;
  }
  bool tied() const { return tied_; }

 private:
  const UtilityOrder& order_;
  bool tied_ = false;
};

// Whether the programs would split and order `line` as the program does: a
// locale whose collation does not know its characters, or one that groups
// digits with a blank (then sort -n reads the count and a line that begins
// with a digit as one number), leaves it to them.
bool vouched(std::string_view line, const UtilityOrder& order) {
  if (holds_control_character(line)) return false;
  if (order.groups_digits_with_a_blank() && !line.empty() && line[0] >= '0' && line[0] <= '9') return false;
  return order.vouches_for(line);
}

// Collects the lines of `text` that begin with `prefix`; false when one of
// them holds what the program cannot vouch for. The last line counts without
// its line feed, as grep prints it.
bool collect_lines(std::string_view text, const std::string& prefix, const UtilityOrder& order,
                   std::vector<Matched>& matched) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (line.substr(0, prefix.size()) == prefix) {
      if (!vouched(line, order)) return false;
      matched.push_back(matched_line(line, prefix.size()));
    }
    start = end + 1;
  }
  return true;
}

struct Counted {
  const Matched* text;
  long count;
};

// The distinct lines in the reverse of sort's order, each with its count;
// nothing when two of them collate alike.
std::optional<std::vector<Counted>> counted_descending(std::vector<Matched>& matched, const UtilityOrder& order) {
  std::sort(matched.begin(), matched.end(), before);
  std::vector<Counted> counted;
  for (const auto& m : matched) {
    if (!counted.empty() && !before(*counted.back().text, m)) {
      ++counted.back().count;
    } else {
      counted.push_back({&m, 1});
    }
  }
  if (order.by_bytes()) return counted;
  if (!order.sort_distinct(counted, [](const Counted& c) { return c.text->line; })) return std::nullopt;
  std::reverse(counted.begin(), counted.end());
  return counted;
}

// The fields of `ranked`, a line each.
template <typename Ranked, typename FieldOf>
std::string texts_of(const std::vector<Ranked>& ranked, FieldOf field_of) {
  std::string result;
  std::size_t size = 0;
  for (const auto& entry : ranked) size += field_of(entry).size() + 1;
  result.reserve(size);
  for (const auto& entry : ranked) (result += field_of(entry)) += '\n';
  return result;
}

using Entry = RankingCache::Entry;

Entry entry_of(const Counted& counted, std::string_view text) {
  const Matched& m = *counted.text;
  return {m.high,
          m.low,
          static_cast<std::size_t>(m.line.data() - text.data()),
          m.line.size(),
          static_cast<std::size_t>(m.field.data() - text.data()),
          m.field.size(),
          counted.count};
}

// A distinct line of all the files, with its count over all of them.
struct Total {
  Matched text;
  long count;
};

Total total_of(const Entry& entry, const std::string& text) {
  std::string_view whole(text);
  return {{entry.high, entry.low, whole.substr(entry.line_at, entry.line_size),
           whole.substr(entry.field_at, entry.field_size)},
          entry.count};
}

// Merges `b` into `a`, both in the order `descending` keeps, adding up the
// counts of a line that both hold. Where `b` is short beside `a` (a few days'
// lines beside years of them), each of its lines finds its place by halving,
// so that the comparisons, costly in a collating locale, grow with the
// shorter list; lists of like length are merged side by side.
template <typename T, typename Key>
void merge_counted(const std::vector<T>& a, const std::vector<T>& b, Key key, Descending& descending,
                   std::vector<T>& out) {
  std::size_t halvings = 1;
  while (std::size_t{1} << halvings < a.size()) ++halvings;
  bool by_halving = b.size() * halvings < a.size();
  std::size_t i = 0;
  for (const auto& added : b) {
    auto from = a.begin() + static_cast<std::ptrdiff_t>(i);
    auto comes_first = [&](const T& kept) { return descending(key(kept), key(added)) < 0; };
    auto place =
        by_halving ? std::partition_point(from, a.end(), comes_first) : std::find_if_not(from, a.end(), comes_first);
    out.insert(out.end(), from, place);
    i = static_cast<std::size_t>(place - a.begin());
    if (i < a.size() && descending(key(a[i]), key(added)) == 0) {
      out.push_back(a[i++]);
      out.back().count += added.count;
    } else {
      out.push_back(added);
    }
  }
  out.insert(out.end(), a.begin() + static_cast<std::ptrdiff_t>(i), a.end());
}

}  // namespace

const RankingCache::Derived* RankingCache::brought_up_to_date(Kept& kept, const std::string& prefix,
                                                              const UtilityOrder& order) {
  // Each query of another word adds a few lines of derived data; past this
  // many prefixes they are let go and worked out again when asked for.
  constexpr std::size_t prefixes_kept = 64;
  if (kept.by_prefix.size() >= prefixes_kept && !kept.by_prefix.count(prefix)) kept.by_prefix.clear();
  Derived& derived = kept.by_prefix[prefix];
  if (derived.refused || derived.covered == kept.text.size()) return &derived;
  std::string_view whole(kept.text);
  std::vector<Matched> matched;
  bool vouched = collect_lines(whole.substr(derived.covered), prefix, order, matched);
  derived.covered = kept.text.size();
  auto counted = vouched ? counted_descending(matched, order) : std::nullopt;
  std::vector<Entry> merged;
  Descending descending(order);
  if (counted) {
    std::vector<Entry> added;
    for (const auto& c : *counted) added.push_back(entry_of(c, whole));
    merged.reserve(derived.distinct.size() + added.size());
    auto key = [&kept](const Entry& e) { return total_of(e, kept.text).text; };
    merge_counted(derived.distinct, added, key, descending, merged);
  }
  if (!counted || descending.tied()) {
    derived.refused = true;
    derived.distinct.clear();
    return &derived;
  }
  derived.distinct = std::move(merged);
  return &derived;
}

// A file no longer listed in its folder is let go, and so is every file of
// the folders least recently asked for beyond a few (a board asks for one).
void RankingCache::let_go_of_what_is_not_listed(const std::set<std::string>& listed,
                                                const std::set<std::string>& folders) {
  constexpr std::size_t folders_kept = 8;
  for (const auto& folder : folders) folder_last_used_[folder] = ++uses_;
  while (folder_last_used_.size() > folders_kept) {
    folder_last_used_.erase(std::min_element(folder_last_used_.begin(), folder_last_used_.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; }));
  }
  for (auto it = files_.begin(); it != files_.end();) {
    bool let_go =
        !folder_last_used_.count(it->second.folder) || (folders.count(it->second.folder) && !listed.count(it->first));
    it = let_go ? files_.erase(it) : std::next(it);
  }
}

std::optional<std::string> RankingCache::ranked(const std::vector<std::string>& files, const std::string& prefix,
                                                LeftOutFiles& left_out) {
  const UtilityOrder& order = UtilityOrder::of_environment();
  if (!plain_ascii(prefix) || !order.known()) return std::nullopt;
  // Lists kept in another locale's order are of no use in this one.
  if (&order != order_) {
    for (auto& [path, kept] : files_) kept.by_prefix.clear();
    order_ = &order;
  }
  std::vector<std::pair<const std::string*, const Derived*>> lists;
  std::set<std::string> listed;
  std::set<std::string> folders;
  for (const auto& path : files) {
    if (!within_user_file_cap(path, left_out)) continue;
    auto text = read_capped_file(path, left_out);
    if (!text) return std::nullopt;
    std::error_code error;
    fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (error) absolute = fs::path(path).lexically_normal();
    // A file named twice would be kept once for two readings of it.
    if (!listed.insert(absolute.string()).second) return std::nullopt;
    Kept& kept = files_[absolute.string()];
    kept.folder = absolute.parent_path().string();
    folders.insert(kept.folder);
    if (*text != kept.text) {
      // Lines already parsed stay as they were only when the kept text is
      // the start of the new one and ends where a line ends.
      bool appended = kept.text.empty() || (kept.text.back() == '\n' && text->size() > kept.text.size() &&
                                            text->compare(0, kept.text.size(), kept.text) == 0);
      if (!appended) kept.by_prefix.clear();
      kept.text = std::move(*text);
    }
    const Derived* derived = brought_up_to_date(kept, prefix, order);
    if (derived->refused) return std::nullopt;
    lists.emplace_back(&kept.text, derived);
  }

  // The longest list (the personal dictionary) is merged with the others,
  // which are sorted together first.
  std::size_t longest = 0;
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (lists[i].second->distinct.size() > lists[longest].second->distinct.size()) longest = i;
  Descending descending(order);
  auto key = [](const Total& t) { return t.text; };
  // The others: a few daily files for a board that prunes, but thousands of
  // them in a folder that was never pruned, so they are sorted together
  // rather than merged one by one.
  std::vector<Total> others;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (i == longest) continue;
    for (const auto& entry : lists[i].second->distinct) others.push_back(total_of(entry, *lists[i].first));
  }
  std::sort(others.begin(), others.end(), [](const Total& a, const Total& b) { return before(a.text, b.text); });
  std::vector<Total> combined_others;
  for (const auto& t : others) {
    if (!combined_others.empty() && !before(combined_others.back().text, t.text)) {
      combined_others.back().count += t.count;
    } else {
      combined_others.push_back(t);
    }
  }
  if (!order.by_bytes()) {
    if (!order.sort_distinct(combined_others, [](const Total& t) { return t.text.line; })) return std::nullopt;
    std::reverse(combined_others.begin(), combined_others.end());
  }
  std::vector<Total> totals;
  if (!lists.empty()) {
    std::vector<Total> longest_list;
    longest_list.reserve(lists[longest].second->distinct.size());
    for (const auto& entry : lists[longest].second->distinct)
      longest_list.push_back(total_of(entry, *lists[longest].first));
    totals.reserve(longest_list.size() + combined_others.size());
    merge_counted(longest_list, combined_others, key, descending, totals);
  }
  if (descending.tied()) return std::nullopt;
  // sort -n -r; most lines are seen once, and they
  // stay in the order they have, after the others.
  auto seen_once = std::stable_partition(totals.begin(), totals.end(), [](const Total& t) { return t.count > 1; });
  std::stable_sort(totals.begin(), seen_once, [](const Total& a, const Total& b) { return a.count > b.count; });
  std::string result = texts_of(totals, [](const Total& t) { return t.text.field; });
  let_go_of_what_is_not_listed(listed, folders);
  return result;
}
