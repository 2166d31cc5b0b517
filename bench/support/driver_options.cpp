/*
 * Walks argv once, hands each value to the matching option's callback, then checks that the
 * required ones were given. The callbacks write straight into the caller's variables, so those
 * must outlive the option list. Any refusal ends the process.
 */
#include "support/driver_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace xsession {

DriverOption text_option(const char* name, std::string& to, bool required) {
  return {name, [&to](const std::string& v) { to = v; }, false, required};
}

DriverOption number_option(const char* name, int& to) {
  // Text that does not start with a number gives 0.
  return {name, [&to](const std::string& v) { to = std::atoi(v.c_str()); }};
}

DriverOption flag_option(const char* name, bool& to) {
  return {name, [&to](const std::string&) { to = true; }, true};
}

void parse_driver_options(int argc, char** argv, const std::vector<DriverOption>& options, const char* usage) {
  auto refuse = [&](const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
    std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
    std::exit(2);
  };
  std::set<std::string> given;
  for (int i = 1; i < argc; ++i) {
    const DriverOption* option = nullptr;
    for (const auto& o : options) {
      if (std::strcmp(o.name, argv[i]) == 0) option = &o;
    }
    if (!option) refuse("");
    given.insert(option->name);
    if (option->flag) {
      option->take({});
      continue;
    }
    if (i + 1 >= argc) refuse(std::string(argv[i]) + " needs a value");
    // Whatever follows is the value, even another option's name: `--kivo --keep` sets the first to
    // "--keep".
    option->take(argv[++i]);
  }
  for (const auto& o : options) {
    if (o.required && given.count(o.name) == 0) refuse(std::string(o.name) + " is required");
  }
}

}  // namespace xsession
