// The layouts shipped in runtime/layouts: a person who only listens hears
// every group as what it holds, and each keeps the rules of a layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/config/config.h"
#include "tools/sim/audible_layout.h"
#include "tools/sim/layout_search.h"

namespace {

const Layout alphabetical = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"};

bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(ShippedLayouts, EachIsHeardAsItself) {
  int layouts = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(KIVO_SOURCE_RUNTIME) / "layouts")) {
    std::string path = entry.path().string();
    if (!ends_with(path, ".aac.conf")) continue;
    SCOPED_TRACE(path);
    ++layouts;
    Configuration config;
    ASSERT_EQ(read_conf_file(config, path), conf_ok);
    EXPECT_EQ(unheard_message(config.label, config.group_settings.cue), "");
    EXPECT_TRUE(keeps_layout_rules(alphabetical, config.label, config.group_settings.cue));
  }
  EXPECT_GE(layouts, 4) << "the plain and the fast spell and word layouts";
}

}  // namespace
