/*
 * Builds each trace line as a string with its line feed included, since Tracer::line adds none.
 * The command lines are only text for the trace; nothing is run here.
 */
#include "engine/system/trace_lines.h"

namespace trace_line {

std::string press(int dwell_ms) { return "wait_time is : " + std::to_string(dwell_ms) + "\n"; }

std::string login_answer(int answer) { return "ISOK = " + std::to_string(answer) + "\n"; }

std::string user_name(const std::string& name) { return "User name - " + name + " \n"; }

std::string first_copy(const std::string& command) { return "COMMAND B4 IS " + command + "\n"; }

std::string log_search(const std::string& pattern, const std::string& folder) {
  return "---> grep -a -h '" + pattern + "' " + folder + "*\n";
}

std::string folder_size(const std::string& dir, const char* awk_program) {
  return "du -ch " + dir + " | awk '" + awk_program + "' > size.txt\n";
}

std::string oldest_entry(const std::string& dir, const char* awk_program) {
  return "ls -1t " + dir + " | awk '" + awk_program + "' > fname.txt\n";
}

std::string entry_count(const std::string& dir, const char* awk_program) {
  return "ls -1t " + dir + " | awk '" + awk_program + "' > count.txt\n";
}

std::string figure(int value) { return std::to_string(value) + "\n"; }

std::string removed(const std::string& path) { return "rm -f " + path + "\n"; }

}  // namespace trace_line
