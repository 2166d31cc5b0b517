// A simulated person who errs: they mean the presses of the perfect person
// (VirtualPerson), but some of them come late, early, twice or not at all,
// and each press comes a reaction time after the item was heard. They know
// where a stray press landed (they heard that item) and put it right with
// what the board offers: the letter row's BACK after a wrong group, ERASE
// after a wrong entry, the prediction row's BACK after a wrong letter, the
// next cycle after a missed item, and a sentence cut short by DONE written
// again (after TEMP ended spell mode, on a board started again in spell
// mode). Corrections themselves are made without error. With no errors and no
// reaction time they are the perfect person, press for press.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tools/sim/person.h"
#include "tools/sim/slips.h"

// What the person sees of the board when an item is offered.
struct Glimpse {
  // The row on offer is the row of next words.
  bool next_row = false;
  // The board spells.
  bool spelling = false;
  // How much of the sentence the board holds: its entries in word mode, its
  // characters in spell mode.
  std::size_t written = 0;
  // The letters of the word being built that the board holds (word mode).
  std::size_t prefix = 0;
  // The prediction row lists sentences, or words.
  bool sentences = false;
  bool words = false;
};

// A press the person makes on the item on offer.
struct Choice {
  bool press = false;
  // Made at once, without the reaction time: a slip's own press.
  bool at_once = false;
  // A second press follows (a double press).
  bool twice = false;
};

class ErringPerson {
 public:
  ErringPerson(bool spelling, int recall_pages, int recall_letters, const ErrorModel& model);

  void learn_groups(const Groups& groups, GroupCue cue);
  void begin(const std::string& sentence, bool recallable);

  // At each run of speech of the item on offer (as VirtualPerson::press_on),
  // while no press has been made on it.
  Choice on_run(const Offer& offer, const Glimpse& glimpse);
  // While the finished sentence is read out.
  bool press_on_read_out();

  // The second press of a double press came to the board on `offer`.
  void landed_on(const Offer& offer, const Glimpse& glimpse);
  // A double press's second landed while the finished sentence was read out:
  // the board took it as the press it waits for.
  void landed_on_read_out();
  // The board did not take the press just made (its debounce).
  void press_dropped();

  bool finished() const { return person_.finished() && !rewrite_; }
  char last_letter() const { return person_.last_letter(); }
  bool last_press_restarts_groups() const { return person_.last_press_restarts_groups(); }
  const SlipCounts& counts() const { return counts_; }

 private:
  enum class Fix { letter_back, row_back, erase, done };
  // What the last press was: meant, a correction, a way on, a slip's stray.
  enum class Press { meant, fix, way, stray };
  // An item as the person remembers it: its widget and, in the letter row,
  // the group it belongs to.
  using ItemKey = std::tuple<int, int, int>;

  ItemKey key_of(const Offer& offer) const;
  std::optional<ItemKey> next_key(const Offer& offer) const;
  Choice meant(const Offer& offer, const Glimpse& glimpse);
  Choice foresee(const Offer& offer, const Glimpse& glimpse);
  Choice correct(const Offer& offer);
  std::optional<Choice> find_way(const Offer& offer);
  void stray_on(const Offer& offer, const Glimpse& glimpse, const VirtualPerson& before);
  void on_letter_item(const Offer& offer, bool spelling);
  void start_again();
  void after_fixes();

  VirtualPerson person_;
  ErrorModel model_;
  SlipDraw draw_;
  std::string sentence_;
  bool recallable_ = false;
  SlipCounts counts_;

  // The person before the press last meant, for a press that lands elsewhere.
  std::optional<VirtualPerson> before_;
  // The corrections to make, in order, and who the person is once they are.
  std::vector<Fix> fixes_;
  std::optional<VirtualPerson> resume_;
  Press last_press_ = Press::meant;
  // The correction just made and who the person was to be after it, for a
  // correction the board did not take.
  std::optional<std::pair<Fix, std::optional<VirtualPerson>>> undone_fix_;
  // The board erased an entry wanted: the person reads what it holds at the
  // next item.
  bool reread_ = false;
  bool reread_after_fixes_ = false;
  // The press meant for the item on offer comes on the next one.
  bool late_ = false;
  // A word or sentence missed in its row: waited for as the row comes round.
  std::string missed_;
  // The fate of a press on an item foreseen, drawn while the item before was
  // on offer.
  std::optional<std::pair<ItemKey, Slip>> foreseen_;
  // What each item said the last time it was offered.
  std::map<ItemKey, std::vector<std::string>> heard_before_;
  int last_group_ = -1;
  // A letter of the letter row was wanted, this time round.
  bool row_wanted_ = false;
  // The sentence was cut short: written again after the read-out.
  bool rewrite_ = false;
};
