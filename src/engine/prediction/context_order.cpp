/*
 * Sorts the listed lines into one bucket per follower in a single pass, then writes the buckets in
 * order and the rest after them.
 */
#include "engine/prediction/context_order.h"

#include <string_view>
#include <unordered_map>

#include "engine/system/text.h"

std::string followers_first(const std::string& listed, const std::vector<std::string>& followers) {
  std::unordered_map<std::string_view, std::size_t> place;
  // emplace keeps the first place of a follower given twice, so its later bucket stays empty.
  for (std::size_t i = 0; i < followers.size(); ++i) place.emplace(followers[i], i);
  std::vector<std::vector<std::string_view>> first(followers.size());
  std::vector<std::string_view> rest;
  for (auto line : lines_of(listed)) {
    auto found = place.find(line);
    if (found == place.end()) {
      rest.push_back(line);
    } else {
      first[found->second].push_back(line);
    }
  }
  std::string text;
  text.reserve(listed.size());
  for (const auto& lines : first) {
    for (auto line : lines) (text += line) += '\n';
  }
  for (auto line : rest) (text += line) += '\n';
  return text;
}
