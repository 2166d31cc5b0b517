// What the three builds of the board do differently; chosen at build time.
#pragma once

namespace build {

#if defined(KIVO_CONFIG_STEREO_SHIFT)
inline constexpr const char* config_name = "stereo-shift";
#elif defined(KIVO_CONFIG_DEVICE)
inline constexpr const char* config_name = "device";
#else
inline constexpr const char* config_name = "desktop";
#endif

// On the desktop every button and field of the board is a switch as well as
// the window itself; on the hand-held only key and mouse presses on the window.
#if defined(KIVO_CONFIG_DEVICE) || defined(KIVO_CONFIG_STEREO_SHIFT)
inline constexpr bool every_control_is_a_switch = false;
#else
inline constexpr bool every_control_is_a_switch = true;
#endif

// The stereo-shift build speaks the finished sentence on the right channel
// through playit.sh instead of through doneit.sh.
#if defined(KIVO_CONFIG_STEREO_SHIFT)
inline constexpr bool stereo_shift = true;
#else
inline constexpr bool stereo_shift = false;
#endif

}  // namespace build
