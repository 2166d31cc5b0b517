#include "support/peak_memory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A "VmRSS:" or "VmHWM:" figure of /proc/self/status, in bytes.
std::size_t status_figure(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == key) {
      std::size_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  }
  ADD_FAILURE() << key << " is not in /proc/self/status";
  return 0;
}

}  // namespace

std::size_t peak_memory_rise(const std::function<void()>& work) {
  // "5" resets the peak to the resident set of now.
  std::ofstream("/proc/self/clear_refs") << "5";
  std::size_t before = status_figure("VmRSS:");
  work();
  std::size_t peak = status_figure("VmHWM:");
  return peak > before ? peak - before : 0;
}
