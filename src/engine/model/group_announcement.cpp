/*
 * Chooses how a group is spoken: by the function group's cue, by its first character, or spelled
 * out. announcement_of makes the choice from the whole set of groups, and the group_announcement
 * that takes a cue turns it into runs for the speech script. Nothing is kept between calls.
 */
#include "engine/model/group_announcement.h"

#include "engine/speech/safe_text.h"
#include "engine/speech/text.h"

namespace {

bool holds_function_item(const std::string& group) {
  for (std::size_t p = 0; p < group.size(); ++p) {
    if (is_function_item(group, p)) return true;
  }
  return false;
}

// A group that may say only its first character.
bool may_cue_first(const std::string& group) {
  return !holds_function_item(group) && !first_character_cue(group).empty();
}

}  // namespace

bool is_function_item(const std::string& group, std::size_t position) {
  // The expected digit grows with the position: "1b3" has function items at 0 and 2, "21" has
  // none.
  return position < 3 && position < group.size() && group[position] == static_cast<char>('1' + position);
}

bool is_function_group(const std::string& group) {
  // Without the test for empty, the loop would check nothing and an empty group would pass as the
  // function group.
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

std::string first_character_cue(const std::string& group) {
  if (group.empty()) return "";
  // The letter row shows the character alone and reads it out.
  return sayable_text(spoken_form(group.substr(0, 1)));
}

bool first_cue_collides(const Groups& groups, std::size_t g) {
  if (!may_cue_first(groups[g])) return false;
  std::string cue = first_character_cue(groups[g]);
  for (std::size_t h = 0; h < groups.size(); ++h) {
    // Spoken cues are compared, not raw characters. Groups that are spelled out anyway do not
    // count: beside "a2c", whose '2' is a function item, "abc" keeps its cue.
    if (h != g && may_cue_first(groups[h]) && first_character_cue(groups[h]) == cue) return true;
  }
  return false;
}

Announcement announcement_of(const Groups& groups, std::size_t g, GroupCue cue) {
  const std::string& group = groups[g];
  if (is_function_group(group)) return Announcement::function_cue;
  if (cue == GroupCue::first && may_cue_first(group) && !first_cue_collides(groups, g)) {
    return Announcement::first_character;
  }
  return Announcement::spelled;
}

std::vector<std::string> group_announcement(const Groups& groups, std::size_t g, GroupCue cue) {
  if (announcement_of(groups, g, cue) == Announcement::first_character) return {first_character_cue(groups[g])};
  return group_announcement(groups[g]);
}
