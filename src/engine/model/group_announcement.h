// What a group says when it is offered: it is announced by what it holds,
// wherever it stands, so that a person who listens knows what is in it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/model/group_settings.h"

using Groups = std::array<std::string, 10>;

// The word the function group is announced by.
inline constexpr const char* function_group_cue = "tem,plate";

// Whether the group's character at `position` (from 0) is a function item:
// '1' first is TEMP, '2' second UNDO, '3' third the blanks.
bool is_function_item(const std::string& group, std::size_t position);

// The function group holds only TEMP, UNDO and the blanks: its characters
// are '1', '2', '3' in their places ("123", "12" or "1"). A group that mixes
// them with letters, or holds one out of its place, is spelled out.
bool is_function_group(const std::string& group);

// The arguments the speech script is given, one run each, when the group is
// offered: the cue for the function group, else its characters spelled out.
std::vector<std::string> group_announcement(const std::string& group);

enum class Announcement { function_cue, first_character, spelled };

// Under cue first, what a group without function items says: its first
// character as the letter row says it; empty when that cannot be said.
std::string first_character_cue(const std::string& group);

// Under cue first, whether group `g` would sound like another group: both
// begin with the same character. Such groups are spelled out instead, so
// that each still sounds like itself alone.
bool first_cue_collides(const Groups& groups, std::size_t g);

// How group `g` is announced under `cue`: the function group by its cue; under
// cue first a group without function items by its first character, unless it
// collides; every other group spelled out.
Announcement announcement_of(const Groups& groups, std::size_t g, GroupCue cue);

// The runs the speech script is given when group `g` is offered under `cue`.
std::vector<std::string> group_announcement(const Groups& groups, std::size_t g, GroupCue cue);
