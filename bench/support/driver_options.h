// The command lines of the drivers that run the real program from outside
// (start-up, board costs): each names its options once, with what each does
// with its value, and the parsing, the usage and the required ones are the
// same for all.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace xsession {

struct DriverOption {
  const char* name;  // "--kivo"
  // Takes the option's value; a flag's is empty.
  std::function<void(const std::string&)> take;
  bool flag = false;
  bool required = false;
};

// An option that sets `to` to its value, one that sets a number, one that is
// a flag.
DriverOption text_option(const char* name, std::string& to, bool required = false);
DriverOption number_option(const char* name, int& to);
DriverOption flag_option(const char* name, bool& to);

// Reads argv by `options`. An option not among them, or a value missing,
// prints `usage` (after "usage: PROGRAM ") and exits with 2; so does a
// required option that is not given.
void parse_driver_options(int argc, char** argv, const std::vector<DriverOption>& options, const char* usage);

}  // namespace xsession
