// Compiled once for each build of the program: KIVO_BUILD_NAME names it.
#include "gtk/chosen_build.h"

namespace {
constexpr const BuildProfile* profile = find_build_profile(KIVO_BUILD_NAME);
static_assert(profile != nullptr, "KIVO_BUILD_NAME must name a build profile");
}  // namespace

const BuildProfile& chosen_build() { return *profile; }
