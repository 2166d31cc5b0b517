// The build this program was configured as (desktop, device or stereo-shift).
#pragma once

#include "engine/system/build_profile.h"

const BuildProfile& chosen_build();
