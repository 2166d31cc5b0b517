/*
 * Compares what each group is announced as with what it holds and with the other groups'
 * announcements, and words every mismatch as a reason. unheard_reasons collects all announcements
 * first, since the comparison of pairs needs them, and unheard_message joins its result with
 * semicolons.
 */
#include "tools/sim/audible_layout.h"

#include "engine/model/group_announcement.h"

namespace {

// Indexed by the position p that is_function_item is asked about, so the order and the three
// entries must match that loop.
const char* const function_items[] = {"TEMP", "UNDO", "the blanks"};

std::string heard(const std::vector<std::string>& runs) {
  std::string out;
  for (const auto& run : runs) out += (out.empty() ? "" : " ") + run;
  return '"' + out + '"';
}

std::string group_name(std::size_t g, const Layout& layout) {
  return "group " + std::to_string(g + 1) + " \"" + layout[g] + "\"";
}

// Under cue first, the pairs of groups that would both say the same first
// character.
void first_cue_reasons(const Layout& layout, std::vector<std::string>& reasons) {
  for (std::size_t g = 0; g < layout.size(); ++g) {
    if (!first_cue_collides(layout, g)) continue;
    for (std::size_t h = g + 1; h < layout.size(); ++h) {
      // A collision only says that some other group begins alike; comparing the characters finds
      // which one.
      if (!first_cue_collides(layout, h) || first_character_cue(layout[h]) != first_character_cue(layout[g])) continue;
      reasons.push_back(group_name(g, layout) + " and " + group_name(h, layout) + " both begin with \"" +
                        first_character_cue(layout[g]) + "\" under cue first");
    }
  }
}

}  // namespace

std::vector<std::string> unheard_reasons(const Layout& layout, GroupCue cue) {
  std::vector<std::string> reasons;
  std::vector<std::vector<std::string>> announced;
  for (std::size_t g = 0; g < layout.size(); ++g) {
    // Stored before function groups are skipped, so that announced[g] belongs to layout[g].
    announced.push_back(group_announcement(layout, g, cue));
    if (is_function_group(layout[g])) continue;
    for (std::size_t p = 0; p < 3; ++p) {
      if (!is_function_item(layout[g], p)) continue;
      reasons.push_back(group_name(g, layout) + " holds " + function_items[p] + " but is announced " +
                        heard(announced[g]));
    }
  }
  for (std::size_t g = 0; g < layout.size(); ++g) {
    // A group that says nothing holds nothing to choose.
    if (announced[g].empty()) continue;
    // Starting after g names each pair once; three groups alike give three reasons.
    for (std::size_t h = g + 1; h < layout.size(); ++h) {
      if (announced[h] != announced[g]) continue;
      reasons.push_back(group_name(g, layout) + " and " + group_name(h, layout) + " both sound " + heard(announced[g]));
    }
  }
  if (cue == GroupCue::first) first_cue_reasons(layout, reasons);
  return reasons;
}

std::string unheard_message(const Layout& layout, GroupCue cue) {
  std::string message;
  for (const auto& reason : unheard_reasons(layout, cue)) message += (message.empty() ? "" : "; ") + reason;
  return message;
}
