// The simulated person: writes one sentence at a time with a perfect switch.
// They know only what is spoken: a group, a letter, a word or a sentence is
// recognised by what the speech script is given to say, and they press only
// while they hear what they want. They follow where the scan is (the groups,
// the letter row, the prediction row), as what they chose last tells them;
// they know no place in a list they have not heard, and each sentence is
// written afresh, so that a corpus written in parts is written the same. How
// they write is stated in the README.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/model/group_announcement.h"
#include "engine/view/view.h"

// One item on offer as the person hears it: where the scan is, and the runs
// of speech of the item so far (a group is spelled in several).
struct Offer {
  WidgetRef item;
  std::vector<std::string> heard;
};

// How a character of the layout is heard as an item of the letter row ('1'
// TEMP, '2' UNDO, '3' the blanks).
std::string heard_as_letter(char c);

class VirtualPerson {
 public:
  // `recall_pages`: how many pages of sentences the person listens to for a
  // sentence they want to recall before they compose it instead.
  // `recall_letters`: how many of its first letters they keep as a prefix
  // before they ask for it, where the board narrows the sentences to a kept
  // prefix (recall recent).
  VirtualPerson(bool spelling, int recall_pages, int recall_letters = 0)
      : spelling_(spelling), recall_pages_(recall_pages), recall_letters_(recall_letters) {}

  // The person has learned the groups, as one learns the alphabet: under cue
  // first they know what each group announced by its first character holds.
  void learn_groups(const Groups& groups, GroupCue cue);

  // A new sentence (upper case words separated by single blanks).
  // `recallable`: it is among the person's sentences.
  void begin(const std::string& sentence, bool recallable);

  // Whether to press while the item's last run is spoken; a press is taken
  // as made.
  bool press_on(const Offer& offer);
  // Whether to press while the finished sentence is read out (the board then
  // waits for one more press).
  bool press_on_read_out();

  // The sentence has been read out and the last press made.
  bool finished() const { return closed_; }
  // The press was on a letter item: its character in the layout ('1' TEMP,
  // '2' UNDO, '3' the blanks), for the record of the characters chosen.
  char last_letter() const { return last_letter_; }
  // The last press made the scan start again at the first group.
  bool last_press_restarts_groups() const { return restarts_; }

  // What a person who errs needs to know of themselves to find their way
  // back: whether all is entered and DONE is wanted, whether they are
  // recalling the sentence.
  bool awaits_done() const { return entries_complete() && !done_chosen_; }
  bool recalling() const { return recall_; }
  // The board holds `written` of the sentence (words entered, or characters
  // in spell mode) and `typed` letters of the next word; `at_word_start`: the
  // row of next words is on offer; `recalling`: the sentences are, and they
  // listen for theirs when the sentence is empty.
  void resume(std::size_t written, std::size_t typed, bool at_word_start, bool recalling);

 private:
  bool entries_complete() const;
  bool recall_letters_typed() const;
  char wanted_character() const;
  std::string target() const;
  bool wants_group(const std::string& run) const;
  bool wants_letter(const std::string& run) const;
  bool keeps_prefix() const;
  bool turns_page() const;
  bool leave_by_next_page();
  void new_view(int page);
  bool on_letter_row(const Offer& offer);
  bool on_prediction_row(const Offer& offer);
  std::string next_word_wanted() const;
  bool on_next_row(const Offer& offer);

  bool spelling_;
  int recall_pages_;
  int recall_letters_;
  // The groups that say only their first character: that cue, and what the
  // group holds.
  std::map<std::string, std::string> learned_;
  std::vector<std::string> words_;
  std::string characters_;
  std::string whole_;
  bool recall_ = false;
  // How many of the letters typed for a recall have been kept as the prefix.
  std::size_t recall_kept_ = 0;
  // A recall given up: BACK in the list of sentences, then in the letter row.
  bool leaving_recall_ = false;
  // Words entered, letters of the current word chosen, characters written
  // (spell mode).
  std::size_t entered_ = 0;
  std::size_t typed_ = 0;
  std::size_t written_ = 0;
  // The page of the list in view, and whether all of it has been heard (MORE
  // or BACK came after its words).
  int page_ = 1;
  bool view_complete_ = false;
  // At the start of the sentence or of a word, before any group is heard:
  // the row of next words may be on offer.
  bool at_word_start_ = true;
  bool done_chosen_ = false;
  bool closed_ = false;
  char last_letter_ = 0;
  bool restarts_ = false;
};
