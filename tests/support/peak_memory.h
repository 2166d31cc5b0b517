// How much the resident memory of the test process rises at most while a piece
// of work runs: what a reader really holds, whatever it frees afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// The rise of the peak resident set over the resident set before `work`, in
// bytes (the peak is reset first, through /proc/self/clear_refs).
std::size_t peak_memory_rise(const std::function<void()>& work);

// Wide enough that the sizes of sparse files made with it (4 GB, 8 GB) do not
// wrap on a 32-bit system.
inline constexpr std::uintmax_t megabyte = 1024 * 1024;
