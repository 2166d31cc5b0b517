// The du figures as the retention reads them: every size that du -h prints,
// with its unit, against the 300K limit.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/logs/disk_usage.h"

namespace {

// `kib` is the figure converted to KiB, or nullopt where the text does not begin with a usable
// figure; `at_least_300k` is not looked at in that case.
struct Case {
  const char* printed;
  std::optional<double> kib;
  bool at_least_300k;
};

// A figure without a unit is in bytes, so 512 gives 512 / 1024 = 0.5 KiB. A decimal comma reads
// like a point: "1,5M" is 1.5 * 1024 = 1536.
const Case cases[] = {
    {"0\ttotal\n", 0, false},
    {"0", 0, false},
    {"512\ttotal\n", 0.5, false},
    {"4.0K\ttotal\n", 4, false},
    {"8.0K", 8, false},
    {"299K\ttotal\n", 299, false},
    {"300K\ttotal\n", 300, true},
    {"301K", 301, true},
    {"1004K\ttotal\n", 1004, true},
    {"1.0M\ttotal\n", 1024, true},
    {"1.5M\ttotal\n", 1536, true},
    {"1,5M\ttotal\n", 1536, true},
    {"51M\ttotal\n", 51 * 1024, true},
    {"999M", 999 * 1024, true},
    {"2.0G\ttotal\n", 2 * 1024 * 1024, true},
    {"1.1T", 1.1 * 1024 * 1024 * 1024, true},
    {"  12K", 12, false},
    {"", std::nullopt, false},
    {"\n", std::nullopt, false},
    {"total\n", std::nullopt, false},
    {"du: cannot access", std::nullopt, false},
    {"-4K", std::nullopt, false},
};

TEST(DuFigure, ReadWithItsUnit) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("du printed \"") + c.printed + "\"");
    auto kib = kib_of_du_figure(c.printed);
    // Has to be an ASSERT: the lines below dereference c.kib, which is only sound once both are
    // known to hold a value.
    ASSERT_EQ(kib.has_value(), c.kib.has_value());
    if (!kib) continue;
    // The tolerance grows with the figure: about 1.2 KiB for "1.1T", and none for 0, which must be
    // exact.
    EXPECT_NEAR(*kib, *c.kib, *c.kib * 1e-9);
    EXPECT_EQ(*kib >= 300, c.at_least_300k);
  }
}

}  // namespace
