/*
 * Builds the query prefix from selected_char and, while a prefix is being extended, from
 * kept_prefix, updating both on the way.
 */
#include "engine/scanning/scan_state.h"

#include "engine/system/text.h"

std::string take_query_prefix(ScanState& s) {
  if (begins_with(s.selected_char, ' ')) {
    s.selected_char = " ";
    s.kept_prefix.clear();
  }
  if (s.extending_prefix == 1) {
    std::string extended = s.kept_prefix + s.selected_char;
    // A letter that would make the prefix too long is dropped, and selected_char falls back to the
    // kept prefix.
    if (extended.size() <= query_width) s.kept_prefix = extended;
    s.selected_char = s.kept_prefix.substr(0, selected_char_width);
  }
  return s.selected_char.substr(0, query_width);
}
