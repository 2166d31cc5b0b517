/*
 * Switches LC_ALL for a scope and sorts out which locales a test can use on this machine. The
 * lists are fixed; only the check for installed ones asks the system.
 */
#include "support/locales.h"

#include <locale.h>

#include <cstdlib>

LocaleInForce::LocaleInForce(const std::string& name) {
  // Copied, since setenv may invalidate the pointer from getenv. An unset variable leaves
  // previous_ empty, so it is unset again afterwards, not set to "".
  if (const char* previous = std::getenv("LC_ALL")) previous_ = previous;
  setenv("LC_ALL", name.c_str(), 1);
}

LocaleInForce::~LocaleInForce() {
  if (previous_) {
    setenv("LC_ALL", previous_->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

bool locale_installed(const std::string& name) {
  // Builds a separate locale object, so the process's own locale stays as it is.
  locale_t l = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (!l) return false;
  freelocale(l);
  return true;
}

const std::vector<std::string>& byte_order_locales() {
  static const std::vector<std::string> names = {"C", "C.UTF-8"};
  return names;
}

const std::vector<std::string>& collating_locales() {
  static const std::vector<std::string> names = {"en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "sv_SE.UTF-8"};
  return names;
}

std::vector<std::string> installed_collating_locales(std::string& missing) {
  std::vector<std::string> installed;
  for (const auto& name : collating_locales()) {
    if (locale_installed(name)) {
      installed.push_back(name);
    } else {
      missing += (missing.empty() ? "" : ", ") + name;
    }
  }
  return installed;
}
