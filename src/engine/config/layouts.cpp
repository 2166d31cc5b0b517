/*
 * Reads each layout file of a folder and passes its text through value_in for the groups and the
 * layout settings, so a key left out gets its table default.
 */
#include "engine/config/layouts.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/config/conf_text.h"
#include "engine/system/files.h"

namespace {

constexpr std::string_view suffix = ".aac.conf";

std::array<std::string, 10> groups_in(const std::string& text) {
  std::array<std::string, 10> groups;
  std::size_t i = 0;
  for (const auto& row : setting_table) {
    // Table order decides the slot: label1 fills entry 0 and label0, the last row, entry 9.
    if (row.kind == SettingKind::group && i < groups.size()) groups[i++] = value_in(text, row);
  }
  return groups;
}

std::vector<std::pair<std::string_view, std::string>> settings_in(const std::string& text) {
  std::vector<std::pair<std::string_view, std::string>> settings;
  for (const auto& row : setting_table) {
    if (std::find(layout_settings.begin(), layout_settings.end(), row.key) != layout_settings.end()) {
      settings.emplace_back(row.key, value_in(text, row));
    }
  }
  return settings;
}

}  // namespace

std::vector<Layout> layouts_in(const std::string& folder) {
  std::vector<Layout> layouts;
  std::error_code error;
  // With `error` passed in, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string file = entry.path().filename().string();
    // A bare ".aac.conf" would leave an empty layout name, so it is skipped.
    if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
    auto text = read_regular_file(entry.path().string());
    if (!text) continue;
    layouts.push_back({file.substr(0, file.size() - suffix.size()), groups_in(*text), settings_in(*text)});
  }
  // Directory iteration has no set order.
  std::sort(layouts.begin(), layouts.end(), [](const Layout& a, const Layout& b) { return a.name < b.name; });
  return layouts;
}
