// How the group stage offers its groups, from aac.conf: `cue` says how a
// group is announced and `time_groups` how long it stays on offer. Unset,
// each is what the board has always done: groups spelled out, and the
// dwell of `time`. The one reader of aac.conf (conf_reader.h) reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/settings/setting_table.h"

// spell: a group is spelled out; first: a group of letters is announced by
// its first character only, for a person who has learned the groups.
enum class GroupCue { spell, first };

struct GroupSettings {
  GroupCue cue = GroupCue::spell;
  // The groups' own dwell in milliseconds; 0 = the dwell of `time`.
  int dwell_ms = 0;
};

// The cue's word in aac.conf and in the journal: "spell" or "first".
std::string_view cue_name(GroupCue cue);
// The cue a word names, written as cue_name writes it; nothing for another.
std::optional<GroupCue> cue_named(std::string_view word);

// How long a group stays on offer when `time` gives `wait_time` ms.
int group_dwell_ms(const GroupSettings& settings, int wait_time);
