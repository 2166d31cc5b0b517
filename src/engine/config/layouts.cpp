/*
 * Lists the layouts of a folder and tells when a layout's floor should raise a current value.
 * layouts_in has judge_settings read each file once into an array with one value per table row,
 * from which the groups, settings and floors are picked. raised_by_layout works later on the
 * floors stored in the Layout.
 */
#include "engine/config/layouts.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/config/conf_number.h"
#include "engine/config/settings_judgement.h"
#include "engine/system/files.h"
#include "engine/system/text.h"

namespace {

constexpr std::string_view suffix = ".aac.conf";
constexpr const char* about_suffix = ".about";

// The file's values, read once, as the settings window shows them.
using Values = std::array<std::string, setting_table.size()>;

// Groups are numbered by their order among the table's group rows, not by row index; the check on
// `i` keeps the writes inside the ten entries.
std::array<std::string, 10> groups_in(const Values& values) {
  std::array<std::string, 10> groups;
  std::size_t i = 0;
  for (std::size_t row = 0; row < setting_table.size(); ++row) {
    if (setting_table[row].kind == SettingKind::group && i < groups.size()) groups[i++] = values[row];
  }
  return groups;
}

// Lists a value that equals the default too, unlike floors_in. The keys are views of the table's
// text, so they stay valid once the file's text is gone.
std::vector<std::pair<std::string_view, std::string>> settings_in(const Values& values) {
  std::vector<std::pair<std::string_view, std::string>> settings;
  for (std::size_t row = 0; row < setting_table.size(); ++row) {
    std::string_view key = setting_table[row].key;
    if (std::find(layout_settings.begin(), layout_settings.end(), key) != layout_settings.end()) {
      settings.emplace_back(key, values[row]);
    }
  }
  return settings;
}

std::vector<std::pair<std::string_view, std::string>> floors_in(const Values& values) {
  std::vector<std::pair<std::string_view, std::string>> floors;
  for (std::size_t row = 0; row < setting_table.size(); ++row) {
    std::string_view key = setting_table[row].key;
    bool floor = std::find(layout_floors.begin(), layout_floors.end(), key) != layout_floors.end();
    // A floor at its default is left out, whether the file writes it or not.
    if (floor && values[row] != setting_table[row].default_value) floors.emplace_back(key, values[row]);
  }
  return floors;
}

// The title and the line on what the person learns, of a layout's ".about"
// (at most a few lines; a longer file is not one).
std::pair<std::string, std::string> about(const std::filesystem::path& file, const std::string& name) {
  // `lines` holds views into `text`, so the title and the learning line are copied out before it
  // goes.
  std::string text = read_first_lines(file.string(), 2);
  std::vector<std::string_view> lines = lines_of(text);
  std::string title = !lines.empty() && !lines[0].empty() ? std::string(lines[0]) : name;
  std::string learning = lines.size() > 1 ? std::string(lines[1]) : std::string();
  return {title, learning};
}

}  // namespace

std::vector<Layout> layouts_in(const std::string& folder) {
  std::vector<Layout> layouts;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string file = entry.path().filename().string();
    // A file called just ".aac.conf" would leave an empty name, so it is passed over.
    if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
    auto text = read_regular_file(entry.path().string());
    if (!text) continue;
    Values values = judge_settings(*text).values;
    std::string name = file.substr(0, file.size() - suffix.size());
    auto [title, learning] = about(entry.path().parent_path() / (name + about_suffix), name);
    layouts.push_back({name, title, learning, groups_in(values), settings_in(values), floors_in(values)});
  }
  // Directory order is unspecified; sorting by file name, not by title, keeps the list the same
  // each time.
  std::sort(layouts.begin(), layouts.end(), [](const Layout& a, const Layout& b) { return a.name < b.name; });
  return layouts;
}

bool is_layout_floor(const SettingRow& row) {
  return std::find(layout_floors.begin(), layout_floors.end(), row.key) != layout_floors.end();
}

std::optional<std::string> raised_by_layout(const Layout& layout, const SettingRow& row, std::string_view current) {
  for (const auto& [key, value] : layout.floors) {
    if (key != row.key) continue;
    std::optional<int> wanted = read_number(row, value);
    std::optional<int> now = read_number(row, current);
    // Compared as numbers, since as text "90" would rank above "300". A floor of 300 raises 200
    // but leaves 300 and 400 alone; a current value that is no number is raised too, and a floor
    // that is none raises nothing.
    if (wanted && (!now || *now < *wanted)) return value;
  }
  return std::nullopt;
}
