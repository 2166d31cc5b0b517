// The simulated person: writes one sentence at a time with a perfect switch,
// pressing while the item they want is spoken. How they write is stated in
// the README: in word mode the word as soon as the page in view offers it,
// else its next letter (MORE only when the word is on the next page), '#'
// when it is spelled out and not offered, a recalled sentence when the whole
// sentence is among their sentences; in spell mode letters and the blank;
// DONE after each sentence; no corrections.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/board/view.h"

// What the person sees and hears when an item is offered.
struct Offer {
  WidgetRef item;
  // The letter row's labels: what a group on offer holds.
  std::array<std::string, 3> letters;
  // The item's own text: a letter's label or a field's text.
  std::string text;
  // The words in prediction fields 1 to 4.
  std::array<std::string, 4> page;
};

// The position (from 1) of an entry in the list that the prediction row
// pages through, 0 when it is not there. Entries are asked for as the list
// keeps them, blanks as '-'.
using ListPosition = std::function<int(const std::string& entry)>;

// A letter item's label as the person takes it: the character it puts into a
// layout ('1' TEMP, '2' UNDO, '3' the blanks), or 0 for an empty item.
char layout_character(const std::string& label);

class VirtualPerson {
 public:
  explicit VirtualPerson(bool spelling) : spelling_(spelling) {}

  // A new sentence (upper case words separated by single blanks).
  // `recallable`: it is among the person's sentences.
  void begin(const std::string& sentence, bool recallable);

  // Whether to press while this item is spoken; a press is taken as made.
  bool press_on(const Offer& offer, const ListPosition& list);
  // Whether to press while the finished sentence is read out (the board then
  // waits for one more press).
  bool press_on_read_out();

  // The sentence has been read out and the last press made.
  bool finished() const { return closed_; }
  // The press was on a letter item: its character, for the record of the
  // characters chosen.
  char last_letter() const { return last_letter_; }
  // The last press made the scan start again at the first group.
  bool last_press_restarts_groups() const { return restarts_; }

 private:
  bool wanted_label(const std::string& label) const;
  bool entries_complete() const;
  const std::string& target() const;
  bool on_page(const Offer& offer) const;
  bool worth_turning(const ListPosition& list) const;
  void took_letter(const std::string& label);

  bool spelling_;
  std::vector<std::string> words_;
  std::string characters_;
  std::string whole_;
  bool recall_ = false;
  // Words entered, letters of the current word chosen, characters written
  // (spell mode), pages of the current list seen.
  std::size_t entered_ = 0;
  std::size_t typed_ = 0;
  std::size_t written_ = 0;
  int page_ = 1;
  bool done_chosen_ = false;
  bool closed_ = false;
  char last_letter_ = 0;
  bool restarts_ = false;
};
