// The board configuration read from aac.conf: the ten letter groups, the mode
// and the dwell time.
#pragma once

#include <array>
#include <istream>
#include <string>

// Entry i is shown on group button i; each holds at most five characters.
extern std::array<std::string, 10> label;
// 1 in spell mode (letters go straight into the sentence), 0 in word mode.
extern int spell_mode;
// How long each item stays on offer, in milliseconds.
extern int wait_time;

// Results of read_conf_file.
inline constexpr int conf_ok = 1;
inline constexpr int conf_cannot_open = -1;
inline constexpr int conf_bad_label = -2;
inline constexpr int conf_bad_mode = -3;

int read_conf_file(const std::string& file_name);
// A configuration file that the login could not replace with the user's (a
// folder that cannot be written): it holds someone else's settings, so
// read_conf_file finds none there. An empty name withholds nothing.
void withhold_conf_file(const std::string& file_name);
// read_conf_file over text already open; the same results but conf_cannot_open
// only for a stream that fails while it is read.
int read_conf_stream(std::istream& in);

// Writes the line of the usage log that says why the configuration was
// refused; nothing for conf_ok.
void log_conf_error(int response);
int is_label(const std::string& str);
int set_label(const std::string& var, const std::string& val);
