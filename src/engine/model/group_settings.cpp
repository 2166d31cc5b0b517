/*
 * Turns cues into words and back, and picks the dwell; cue_named compares exactly, so "First"
 * names no cue.
 */
#include "engine/model/group_settings.h"

std::string_view cue_name(GroupCue cue) { return cue == GroupCue::first ? "first" : "spell"; }

std::optional<GroupCue> cue_named(std::string_view word) {
  for (GroupCue cue : {GroupCue::spell, GroupCue::first}) {
    if (word == cue_name(cue)) return cue;
  }
  return std::nullopt;
}

int group_dwell_ms(const GroupSettings& settings, int wait_time) {
  return settings.dwell_ms > 0 ? settings.dwell_ms : wait_time;
}
