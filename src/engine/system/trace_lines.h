// The board's trace lines: what it prints on standard output as it works.
// They belong to no file format, but scripts and tests read them, so each is
// made here, in one place, byte for byte as it has always been printed
// (typing slips included).
#pragma once

#include <string>
#include <string_view>

namespace trace_line {

// A press that counts, with the dwell time in ms.
std::string press(int dwell_ms);
// What the login window answered (1: a user logged in).
std::string login_answer(int answer);
// The login of `name`, and the first copy of a new profile's files.
std::string user_name(const std::string& name);
std::string first_copy(const std::string& command);
// The prediction's search of the log folder.
std::string log_search(const std::string& pattern, const std::string& folder);
// The pruning of a log folder: the programs it runs, a figure it reads, a
// file it removes.
std::string folder_size(const std::string& dir, const char* awk_program);
std::string oldest_entry(const std::string& dir, const char* awk_program);
std::string entry_count(const std::string& dir, const char* awk_program);
std::string figure(int value);
std::string removed(const std::string& path);

// The sound moved to one channel: at the start, and around a finished
// sentence.
inline constexpr std::string_view stereo_left_at_start = "Intial Shifted stereo to the left .......................\n";
inline constexpr std::string_view stereo_right = "Shifted stereo to the right .......................\n";
inline constexpr std::string_view stereo_left = "Shifted stereo to the left .......................\n";
// Around the selection handler's call for the first prediction field.
inline constexpr std::string_view before_selection = "before callback\n";
inline constexpr std::string_view after_selection = "after callback\n";

}  // namespace trace_line
