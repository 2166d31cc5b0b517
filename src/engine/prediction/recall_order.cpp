/*
 * Orders log paths by the date in their names, and ranked texts by a weight that halves with every
 * 32 sentence lines said since. The weighting takes ages from line positions, so the log texts
 * must come oldest first, the order that the path sort gives. The scan collects matching lines
 * with their positions, sums a weight for each text, then stably sorts the ranked texts by it.
 */
#include "engine/prediction/recall_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/prediction/line_fields.h"
#include "engine/system/text.h"

namespace {

// The day of a name "DD-Mon-YYYY" as year, month and day; nothing for any
// other name.
std::optional<std::tuple<int, int, int>> day_of_name(std::string_view path) {
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  constexpr std::array<std::string_view, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  auto digits = [](std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // The length is tested first, so the fixed positions below exist and the year has exactly four
  // digits, which stoi can hold.
  if (name.size() != 11 || name[2] != '-' || name[6] != '-') return std::nullopt;
  if (!digits(name.substr(0, 2)) || !digits(name.substr(7))) return std::nullopt;
  auto month = std::find(months.begin(), months.end(), name.substr(3, 3));
  if (month == months.end()) return std::nullopt;
  return std::make_tuple(std::stoi(std::string(name.substr(7))), static_cast<int>(month - months.begin()),
                         std::stoi(std::string(name.substr(0, 2))));
}

}  // namespace

std::vector<std::string> log_files_by_day(std::vector<std::string> files) {
  std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    auto day_a = day_of_name(a);
    auto day_b = day_of_name(b);
    // Two undated names compare as equal, which keeps the ordering strict and leaves them as
    // given.
    if (!day_a || !day_b) return !day_a && day_b;
    return *day_a < *day_b;
  });
  return files;
}

std::string most_recent_first(const std::string& ranked, const std::vector<std::string_view>& log_texts,
                              std::string_view sentence_tag, std::string_view line_prefix) {
  // Every sentence line, oldest first, counts in the age; those that match
  // are kept with their place.
  std::vector<std::pair<std::string_view, std::size_t>> said;
  std::size_t sentences = 0;
  for (auto text : log_texts) {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = std::min(text.find('\n', start), text.size());
      std::string_view line = text.substr(start, end - start);
      start = end + 1;
      if (line.substr(0, sentence_tag.size()) != sentence_tag) continue;
      if (line.substr(0, line_prefix.size()) == line_prefix) said.emplace_back(second_field(line), sentences);
      // Sentences that miss the prefix count too, so they age the earlier ones.
      ++sentences;
    }
  }
  std::unordered_map<std::string_view, double> weight;
  for (const auto& [text, at] : said) {
    // With three sentence lines, the first has age 2 and weighs 2^(-2/32), about 0.96; the last
    // weighs 1.
    double age = static_cast<double>(sentences - 1 - at);
    weight[text] += std::exp2(-age / recall_half_life);
  }
  std::vector<std::pair<std::string_view, double>> texts;
  for (auto text : lines_of(ranked)) {
    auto found = weight.find(text);
    texts.emplace_back(text, found == weight.end() ? 0.0 : found->second);
  }
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string result;
  result.reserve(ranked.size());
  for (const auto& [text, w] : texts) (result += text) += '\n';
  return result;
}
