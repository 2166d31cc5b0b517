/*
 * Builds the query prefix from the chosen label, appended to strpridict while flagpridict is 1.
 */
#include "engine/scanning/scan_state.h"

#include "engine/system/text.h"

std::string take_query_prefix(ScanState& s) {
  if (begins_with(s.selected_char, ' ')) {
    s.selected_char = " ";
    s.strpridict.clear();
  }
  if (s.flagpridict == 1) {
    std::string extended = s.strpridict + s.selected_char;
    // With 29 characters kept, another letter is ignored.
    if (extended.size() <= query_width) s.strpridict = extended;
    s.selected_char = s.strpridict.substr(0, selected_char_width);
  }
  return s.selected_char.substr(0, query_width);
}
