// The locales that the tests of text order run in: the byte-order ones that
// every machine has, and real collating ones that ./test.sh generates.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The whole environment's locale (LC_ALL) for as long as it lives, as the
// programs started meanwhile see it.
class LocaleInForce {
 public:
  explicit LocaleInForce(const std::string& name);
  ~LocaleInForce();
  LocaleInForce(const LocaleInForce&) = delete;
  LocaleInForce& operator=(const LocaleInForce&) = delete;

 private:
  std::optional<std::string> previous_;
};

bool locale_installed(const std::string& name);

// C and C.UTF-8.
const std::vector<std::string>& byte_order_locales();
// en_US, en_GB, de_DE and sv_SE (which puts Å, Ä and Ö after Z), in UTF-8.
const std::vector<std::string>& collating_locales();
// Those of collating_locales() that are installed; the others are named in
// `missing`.
std::vector<std::string> installed_collating_locales(std::string& missing);
