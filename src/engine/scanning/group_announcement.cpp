/*
 * Chooses what is spoken for a group: a single cue when it is made only of function items,
 * otherwise one run per spelled form.
 */
#include "engine/scanning/group_announcement.h"

#include "engine/speech/safe_text.h"
#include "engine/speech/text.h"

bool is_function_item(const std::string& group, std::size_t position) {
  // The digit must match its place: "12" passes at both positions, while "21" fails at the first
  // and is spelled out.
  return position < 3 && position < group.size() && group[position] == static_cast<char>('1' + position);
}

bool is_function_group(const std::string& group) {
  if (group.empty() || group.size() > 3) return false;
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (!is_function_item(group, i)) return false;
  }
  return true;
}

std::vector<std::string> group_announcement(const std::string& group) {
  if (is_function_group(group)) return {function_group_cue};
  std::vector<std::string> runs;
  for (const auto& form : spelled_forms(group)) {
    // A run whose text the script cannot say is spoken without an argument.
    runs.push_back(sayable_text(form));
  }
  return runs;
}
