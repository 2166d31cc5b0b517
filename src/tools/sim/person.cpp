#include "tools/sim/person.h"

#include <sstream>

#include "engine/system/text.h"

namespace {

bool all_blanks(const std::string& label) {
  return !label.empty() && label.find_first_not_of(' ') == std::string::npos;
}

// A label beginning with a blank (TEMP or the blanks) asks for the sentences.
bool asks_for_sentences(const std::string& label) { return begins_with(label, ' '); }

constexpr int page_size = 4;

}  // namespace

char layout_character(const std::string& label) {
  if (label.empty()) return 0;
  if (all_blanks(label)) return '3';
  if (asks_for_sentences(label)) return '1';
  if (label == "UNDO") return '2';
  return label[0];
}

void VirtualPerson::begin(const std::string& sentence, bool recallable) {
  words_.clear();
  std::istringstream in(sentence);
  for (std::string word; in >> word;) words_.push_back(word);
  characters_ = sentence;
  whole_ = sentence;
  recall_ = !spelling_ && recallable;
  entered_ = typed_ = written_ = 0;
  page_ = 1;
  done_chosen_ = closed_ = false;
  last_letter_ = 0;
  restarts_ = false;
}

bool VirtualPerson::entries_complete() const {
  return spelling_ ? written_ == characters_.size() : entered_ == words_.size();
}

const std::string& VirtualPerson::target() const { return recall_ ? whole_ : words_[entered_]; }

bool VirtualPerson::wanted_label(const std::string& label) const {
  if (entries_complete()) return false;
  if (spelling_) {
    char c = characters_[written_];
    return c == ' ' ? all_blanks(label) : label == std::string(1, c);
  }
  if (recall_) return asks_for_sentences(label);
  const std::string& word = words_[entered_];
  if (typed_ >= word.size()) return label == "#";
  return label == std::string(1, word[typed_]);
}

bool VirtualPerson::on_page(const Offer& offer) const {
  for (const auto& entry : offer.page) {
    if (entry == target()) return true;
  }
  return false;
}

bool VirtualPerson::worth_turning(const ListPosition& list) const {
  int pos = list(with_dashes(target()));
  int seen = page_ * page_size;
  // A recalled sentence is known to be in the list, however far down.
  if (recall_) return pos > seen;
  return pos > seen && pos <= seen + page_size;
}

void VirtualPerson::took_letter(const std::string& label) {
  last_letter_ = layout_character(label);
  if (spelling_) {
    ++written_;
  } else if (recall_) {
    page_ = 1;
  } else if (label == "#") {
    ++entered_;
    typed_ = 0;
  } else {
    ++typed_;
    page_ = 1;
  }
}

bool VirtualPerson::press_on(const Offer& offer, const ListPosition& list) {
  last_letter_ = 0;
  restarts_ = false;
  if (entries_complete() && !(offer.item == widget::single(4))) return false;
  switch (offer.item.kind) {
    case WidgetKind::group_button:
      for (const auto& letter : offer.letters) {
        if (wanted_label(letter)) return true;
      }
      return false;
    case WidgetKind::single_button:
      if (offer.item.index <= 2) {
        if (!wanted_label(offer.text)) return false;
        took_letter(offer.text);
        return true;
      }
      if (offer.item.index == 4 && entries_complete() && !done_chosen_) return done_chosen_ = true;
      return false;
    case WidgetKind::entry_label:
      if (offer.item.index == 0) {
        // Keep the prefix and go on spelling: the word is neither here nor
        // on the next page.
        if (spelling_ || on_page(offer) || worth_turning(list)) return false;
        return restarts_ = true;
      }
      if (offer.text != target()) return false;
      entered_ = recall_ ? words_.size() : entered_ + 1;
      typed_ = 0;
      return true;
    case WidgetKind::more_button:
      if (!worth_turning(list)) return false;
      ++page_;
      return true;
    default: return false;
  }
}

bool VirtualPerson::press_on_read_out() {
  if (!done_chosen_ || closed_) return false;
  closed_ = true;
  restarts_ = true;
  return true;
}
