/*
 * Turns a group's characters into letter items with a meaning, and builds from the chosen item the
 * prefix that the prediction row queries. letter_row_of sends each position through letter_label
 * and letter_offer; take_query_prefix uses letter_offer again to give an extended prefix its
 * meaning.
 */
#include "engine/scanning/scan_model.h"

#include "engine/system/text.h"

namespace {

std::string letter_label(const std::string& group, std::size_t position) {
  // A group of fewer than three characters leaves its last items with empty labels, which count as
  // plain letters.
  if (position >= group.size()) return "";
  char c = group[position];
  // A digit is special in its own place alone: "123" gives the three function labels, while "231"
  // gives three plain characters.
  if (position == 0 && c == '1') return " TEMP";
  if (position == 1 && c == '2') return "UNDO";
  if (position == 2 && c == '3') return blanks_label;
  return std::string(1, c);
}

}  // namespace

LetterOffer letter_offer(const std::string& label, LetterItem position) {
  LetterOffer offer{label, SelectionKind::letter, begins_with(label, ' ')};
  if (position == LetterItem::back) {
    offer.kind = SelectionKind::back;
  } else if (begins_with(label, '#')) {
    offer.kind = SelectionKind::hash;
  } else if (position == LetterItem::first && begins_with(label, ' ')) {
    offer.kind = SelectionKind::temp;
  } else if (position == LetterItem::second && label.compare(0, 4, "UNDO") == 0) {
    offer.kind = SelectionKind::undo;
  }
  return offer;
}

std::array<LetterOffer, 3> letter_row_of(const std::string& group) {
  std::array<LetterOffer, 3> row;
  for (std::size_t i = 0; i < row.size(); ++i)
    row[i] = letter_offer(letter_label(group, i), static_cast<LetterItem>(i));
  return row;
}

const LetterOffer& ScanModel::letter_on_offer() const {
  // Static because a reference to it is returned; BACK has no element in letters, which holds
  // three.
  static const LetterOffer back = letter_offer(back_label, LetterItem::back);
  if (letter == LetterItem::back) return back;
  return letters[static_cast<std::size_t>(letter)];
}

std::string take_query_prefix(ScanModel& s) {
  // Runs before the extension, so that a kept prefix restarts from the single blank.
  if (s.chosen.asks_for_sentences) {
    s.chosen.label.assign(1, ' ');
    s.kept_prefix.clear();
  }
  if (s.extending_prefix) {
    std::string extended = s.kept_prefix + s.chosen.label;
    // An extension that is too long is dropped whole: the kept prefix stays as it was and becomes
    // the chosen label again.
    if (extended.size() <= query_width) s.kept_prefix = extended;
    // The extended prefix means what its first character means.
    s.chosen = letter_offer(s.kept_prefix.substr(0, selected_char_width), LetterItem::third);
  }
  return s.chosen.label.substr(0, query_width);
}
