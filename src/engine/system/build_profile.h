// What the three builds of the board do differently, as data. The engine is
// the same in every build; the program hands it its build's profile at start.
#pragma once

#include <array>
#include <string_view>

struct BuildProfile {
  // "desktop", "device" or "stereo-shift".
  std::string_view name;
  // On the desktop every button and field of the board is a switch as well as
  // the window itself; on the hand-held only key and mouse presses on the
  // window are.
  bool every_control_is_a_switch;
  // The finished sentence is spoken on the right channel through playit.sh
  // instead of through doneit.sh.
  bool stereo_shift;
};

inline constexpr std::array<BuildProfile, 3> build_profiles = {{
    {"desktop", true, false},
    {"device", false, false},
    {"stereo-shift", false, true},
}};

constexpr bool is_build_name(std::string_view name) {
  for (const auto& profile : build_profiles) {
    if (profile.name == name) return true;
  }
  return false;
}

// The profile of that name; null when there is none.
constexpr const BuildProfile* find_build_profile(std::string_view name) {
  for (const auto& profile : build_profiles) {
    if (profile.name == name) return &profile;
  }
  return nullptr;
}
