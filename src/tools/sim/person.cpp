#include "tools/sim/person.h"

#include <algorithm>
#include <sstream>

#include "engine/model/group_announcement.h"
#include "engine/speech/text.h"

namespace {

// What the letter row shows for the function items.
const char* const temp_label = " TEMP";
const char* const undo_label = "UNDO";
const char* const blanks_label = "     ";

bool is_function_character(char c) { return c == '1' || c == '2' || c == '3'; }

// How a character is heard when its group is announced.
std::string heard_in_group(char c) {
  if (is_function_character(c)) return function_group_cue;
  return group_announcement(std::string(1, c)).front();
}

// The pages of a prefix's predictions that the person listens to: a second
// page costs its prefix and four words after every letter, and one more
// letter finds a word that is not on the first page sooner on the whole.
constexpr int word_pages = 1;

}  // namespace

std::string heard_as_letter(char c) {
  if (c == '1') return spoken_form(temp_label);
  if (c == '2') return spoken_form(undo_label);
  if (c == '3') return spoken_form(blanks_label);
  return spoken_form(std::string(1, c));
}

void VirtualPerson::learn_groups(const Groups& groups, GroupCue cue) {
  learned_.clear();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (announcement_of(groups, g, cue) == Announcement::first_character) {
      learned_[first_character_cue(groups[g])] = groups[g];
    }
  }
}

void VirtualPerson::begin(const std::string& sentence, bool recallable) {
  words_.clear();
  std::istringstream in(sentence);
  for (std::string word; in >> word;) words_.push_back(word);
  characters_ = sentence;
  whole_ = sentence;
  recall_ = !spelling_ && recallable && recall_pages_ > 0;
  leaving_recall_ = false;
  recall_kept_ = 0;
  entered_ = typed_ = written_ = 0;
  new_view(1);
  at_word_start_ = true;
  done_chosen_ = closed_ = false;
  last_letter_ = 0;
  restarts_ = false;
}

// The first letters a recall asks with, as far as the first word goes.
bool VirtualPerson::recall_letters_typed() const {
  std::size_t first_word = words_.empty() ? 0 : words_[0].size();
  return typed_ >= std::min(static_cast<std::size_t>(recall_letters_), first_word);
}

bool VirtualPerson::entries_complete() const {
  return spelling_ ? written_ == characters_.size() : entered_ == words_.size();
}

char VirtualPerson::wanted_character() const {
  if (spelling_) return characters_[written_] == ' ' ? '3' : characters_[written_];
  if (recall_) return recall_letters_typed() ? '1' : whole_[typed_];
  const std::string& word = words_[entered_];
  return typed_ >= word.size() ? '#' : word[typed_];
}

std::string VirtualPerson::target() const { return spoken_form(recall_ ? whole_ : words_[entered_]); }

bool VirtualPerson::wants_group(const std::string& run) const {
  if (entries_complete() || leaving_recall_) return false;
  // A group that says only its first character is known by what it holds;
  // only its first three characters can be chosen.
  if (auto known = learned_.find(run); known != learned_.end()) {
    return known->second.substr(0, 3).find(wanted_character()) != std::string::npos;
  }
  return run == heard_in_group(wanted_character());
}

bool VirtualPerson::wants_letter(const std::string& run) const {
  if (entries_complete() || leaving_recall_) return false;
  // The blanks offer the sentences too.
  return run == heard_as_letter(wanted_character()) || (recall_ && run == heard_as_letter('3'));
}

void VirtualPerson::new_view(int page) {
  page_ = page;
  view_complete_ = false;
}

// The prefix is kept, to add a letter, once the page in view has been heard
// without the word.
bool VirtualPerson::keeps_prefix() const { return view_complete_; }

// The next page begins with the prefix, which is then kept: one item sooner
// than letting MORE and BACK pass and keeping it when it comes round.
bool VirtualPerson::leave_by_next_page() {
  new_view(page_ + 1);
  view_complete_ = true;
  return true;
}

bool VirtualPerson::turns_page() const { return page_ < (recall_ ? recall_pages_ : word_pages); }

bool VirtualPerson::on_letter_row(const Offer& offer) {
  const std::string& run = offer.heard.back();
  int index = offer.item.index;
  if (index <= 2) {
    if (!wants_letter(run)) return false;
    char c = run == heard_as_letter('3') ? '3' : wanted_character();
    last_letter_ = c;
    if (spelling_) {
      ++written_;
      at_word_start_ = c == '3';
    } else if (recall_) {
      if (!is_function_character(c)) ++typed_;
      new_view(1);
    } else if (c == '#') {
      ++entered_;
      typed_ = 0;
      at_word_start_ = true;
    } else {
      ++typed_;
      new_view(1);
    }
    return true;
  }
  if (index == 3 && leaving_recall_) {
    leaving_recall_ = false;
    return true;
  }
  if (index == 4 && entries_complete() && !done_chosen_) return done_chosen_ = true;
  return false;
}

bool VirtualPerson::on_prediction_row(const Offer& offer) {
  const std::string& run = offer.heard.back();
  switch (offer.item.kind) {
    case WidgetKind::prediction_field:
      if (offer.item.index == 0 && recall_) {
        // Each letter of a recall is kept at once.
        if (typed_ == recall_kept_) return false;
        recall_kept_ = typed_;
        return restarts_ = true;
      }
      if (offer.item.index == 0) return !spelling_ && keeps_prefix() && (restarts_ = true);
      if (run != target()) return false;
      entered_ = recall_ ? words_.size() : entered_ + 1;
      typed_ = 0;
      at_word_start_ = true;
      return true;
    case WidgetKind::more_button:
      // The words of the page have all been spoken.
      view_complete_ = true;
      if (!turns_page()) return !recall_ && leave_by_next_page();
      new_view(page_ + 1);
      return true;
    case WidgetKind::back_button:
      view_complete_ = true;
      if (!recall_) return false;
      // The sentence was not among the pages listened to: it is composed.
      recall_ = false;
      leaving_recall_ = true;
      typed_ = 0;
      return true;
    default: return false;
  }
}

// The word the person writes next, when the row of next words might offer
// it: none while they mean to recall the sentence.
std::string VirtualPerson::next_word_wanted() const {
  if (entries_complete() || recall_) return "";
  if (!spelling_) return words_[entered_];
  return characters_.substr(written_, characters_.find(' ', written_) - written_);
}

// The row of next words: the word wanted is taken when it is heard; when BACK
// comes after the words without it, BACK is quicker than letting it pass.
bool VirtualPerson::on_next_row(const Offer& offer) {
  if (offer.item.kind == WidgetKind::back_button) return true;
  std::string wanted = next_word_wanted();
  if (wanted.empty() || offer.heard.back() != spoken_form(wanted)) return false;
  if (spelling_) {
    // A whole word entered stands apart from what follows it: no blanks.
    written_ = std::min(characters_.size(), written_ + wanted.size() + 1);
  } else {
    ++entered_;
    typed_ = 0;
    new_view(1);
  }
  return true;
}

bool VirtualPerson::press_on(const Offer& offer) {
  last_letter_ = 0;
  restarts_ = false;
  if (offer.heard.empty()) return false;
  switch (offer.item.kind) {
    case WidgetKind::group_button: at_word_start_ = false; return wants_group(offer.heard.back());
    case WidgetKind::single_button: return on_letter_row(offer);
    default: return at_word_start_ ? on_next_row(offer) : on_prediction_row(offer);
  }
}

bool VirtualPerson::press_on_read_out() {
  if (!done_chosen_ || closed_) return false;
  closed_ = true;
  restarts_ = true;
  return true;
}

void VirtualPerson::resume(std::size_t written, std::size_t typed, bool at_word_start, bool recalling) {
  typed_ = 0;
  if (spelling_) {
    written_ = std::min(written, characters_.size());
  } else {
    entered_ = std::min(written, words_.size());
    if (entered_ < words_.size()) typed_ = std::min(typed, words_[entered_].size());
  }
  // A sentence is recalled only into an empty one.
  recall_ = recalling && !spelling_ && entered_ == 0;
  leaving_recall_ = false;
  new_view(1);
  at_word_start_ = at_word_start;
  done_chosen_ = false;
}
