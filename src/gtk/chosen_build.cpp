// Compiled once for each build of the program: KIVO_BUILD_NAME names it.
#include "gtk/chosen_build.h"

static_assert(is_build_name(KIVO_BUILD_NAME), "KIVO_BUILD_NAME must name a build profile");

const BuildProfile& chosen_build() { return *find_build_profile(KIVO_BUILD_NAME); }
