/*
 * Holds the profile in force, desktop until set_build(); only its address is kept.
 */
#include "engine/board/build_profile.h"

namespace {
const BuildProfile* current = &build_profiles[0];
}

const BuildProfile& build() { return *current; }

void set_build(const BuildProfile& profile) { current = &profile; }
