// What a group says when it is offered: it is announced by what it holds,
// wherever it stands, so that a person who listens knows what is in it.
#pragma once

#include <string>
#include <vector>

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
