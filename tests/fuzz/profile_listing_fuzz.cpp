// The login's reading of the listing of users/: at most 15 names, each a word
// of the listing of at most 14 characters, in the listing's order.
#include "engine/config/profile.h"
#include "engine/system/text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string listing = text_of(data, size);
  auto names = names_in_listing(listing);
  FUZZ_CHECK(names.size() <= 15);
  std::size_t from = 0;
  for (const auto& name : names) {
    FUZZ_CHECK(!name.empty() && characters_in(name) <= 14);
    FUZZ_CHECK(name.find_first_of(" \t\n\v\f\r") == std::string::npos);
    from = listing.find(name, from);
    FUZZ_CHECK(from != std::string::npos);
    from += name.size();
  }
  return 0;
}
