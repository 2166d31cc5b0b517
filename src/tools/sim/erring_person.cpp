#include "tools/sim/erring_person.h"

namespace {

constexpr int groups = 10;

bool in_a_row(const Offer& offer) {
  return offer.item.kind == WidgetKind::prediction_field || offer.item.kind == WidgetKind::more_button ||
         offer.item.kind == WidgetKind::back_button;
}

bool a_word(const Offer& offer) { return offer.item.kind == WidgetKind::prediction_field && offer.item.index > 0; }

}  // namespace

ErringPerson::ErringPerson(bool spelling, int recall_pages, int recall_letters, const ErrorModel& model)
    : person_(spelling, recall_pages, recall_letters), model_(model), draw_(model) {}

void ErringPerson::learn_groups(const Groups& groups, GroupCue cue) { person_.learn_groups(groups, cue); }

void ErringPerson::begin(const std::string& sentence, bool recallable) {
  sentence_ = sentence;
  recallable_ = recallable;
  person_.begin(sentence, recallable);
  fixes_.clear();
  resume_.reset();
  reread_ = late_ = false;
  missed_.clear();
  foreseen_.reset();
  rewrite_ = false;
}

ErringPerson::ItemKey ErringPerson::key_of(const Offer& offer) const {
  int context = offer.item.kind == WidgetKind::single_button && offer.item.index <= 3 ? last_group_ : -1;
  return {static_cast<int>(offer.item.kind), offer.item.index, context};
}

// The person knows what follows an item in the groups (their order is
// learned) and in the letter row (the group's letters, then BACK); nowhere
// else.
std::optional<ErringPerson::ItemKey> ErringPerson::next_key(const Offer& offer) const {
  if (offer.item.kind == WidgetKind::group_button) return key_of({widget::group((offer.item.index + 1) % groups), {}});
  if (offer.item.kind == WidgetKind::single_button && offer.item.index <= 2) {
    return key_of({widget::single(offer.item.index + 1), {}});
  }
  return std::nullopt;
}

Choice ErringPerson::on_run(const Offer& offer, const Glimpse& glimpse) {
  if (!model_.any()) return {person_.press_on(offer)};
  if (offer.heard.empty()) return {};
  heard_before_[key_of(offer)] = offer.heard;
  if (offer.heard.size() == 1) {
    if (offer.item.kind == WidgetKind::group_button) last_group_ = offer.item.index;
    // Each time round the letter row they listen afresh.
    if (offer.item.kind == WidgetKind::group_button || offer.item == widget::single(0)) row_wanted_ = false;
    if (foreseen_ && foreseen_->first != key_of(offer)) foreseen_.reset();
    if (reread_) {
      reread_ = false;
      person_.resume(glimpse.written, glimpse.prefix, glimpse.next_row, glimpse.sentences);
      // Sentences on offer after words entered, or words without a prefix
      // (after a recalled sentence was erased): the list is left.
      if ((glimpse.sentences && glimpse.written > 0) || (glimpse.words && glimpse.prefix == 0)) {
        fixes_ = {Fix::row_back, Fix::letter_back};
        reread_after_fixes_ = true;
      }
    }
    if (late_) {
      late_ = false;
      last_press_ = Press::stray;
      stray_on(offer, glimpse, *before_);
      return {true, true};
    }
  }
  if (!fixes_.empty()) {
    last_press_ = Press::fix;
    return correct(offer);
  }
  if (auto way = find_way(offer)) {
    last_press_ = Press::way;
    return *way;
  }
  last_press_ = Press::meant;
  return meant(offer, glimpse);
}

void ErringPerson::landed_on(const Offer& offer, const Glimpse& glimpse) {
  VirtualPerson now = person_;
  stray_on(offer, glimpse, now);
}

// Ways on that the perfect person never needs: a word missed is waited for
// as its row comes round; with all entered but DONE passed, any group leads
// to DONE (after its letter row); a letter row that holds nothing wanted is
// left by its BACK.
std::optional<Choice> ErringPerson::find_way(const Offer& offer) {
  if (!missed_.empty()) {
    if (!in_a_row(offer)) {
      missed_.clear();
    } else if (offer.heard.back() != missed_) {
      return Choice{};
    } else {
      missed_.clear();
      return std::nullopt;
    }
  }
  if (person_.awaits_done() && offer.item.kind == WidgetKind::group_button) return Choice{true};
  if (offer.item == widget::single(3) && !row_wanted_ && !person_.awaits_done()) {
    VirtualPerson trial = person_;
    if (!trial.press_on(offer)) return Choice{true};
  }
  return std::nullopt;
}

Choice ErringPerson::meant(const Offer& offer, const Glimpse& glimpse) {
  VirtualPerson trial = person_;
  bool wants = trial.press_on(offer);
  if (wants && offer.item.kind == WidgetKind::single_button && offer.item.index <= 2) row_wanted_ = true;
  if (!wants) {
    person_ = trial;
    return foresee(offer, glimpse);
  }
  bool foreseen = foreseen_ && foreseen_->first == key_of(offer);
  Slip slip = foreseen ? foreseen_->second : draw_.next(false);
  foreseen_.reset();
  before_ = person_;
  if (slip != Slip::none) ++counts_[slip_name(slip)];
  switch (slip) {
    case Slip::miss:
      if (a_word(offer)) missed_ = offer.heard.back();
      return {};
    case Slip::late: late_ = true; return {};
    case Slip::double_press: person_ = trial; return {true, false, true};
    default: person_ = trial; return {true};
  }
}

// While an item is on offer, the person who wants the one after it may press
// too soon: the fate of that press is drawn now.
Choice ErringPerson::foresee(const Offer& offer, const Glimpse& glimpse) {
  if (offer.heard.size() != 1 || foreseen_) return {};
  auto next = next_key(offer);
  if (!next) return {};
  auto known = heard_before_.find(*next);
  if (known == heard_before_.end()) return {};
  VirtualPerson trial = person_;
  Offer coming{{static_cast<WidgetKind>(std::get<0>(*next)), std::get<1>(*next)}, {}};
  bool wants = false;
  for (const auto& run : known->second) {
    coming.heard.push_back(run);
    if ((wants = trial.press_on(coming))) break;
  }
  if (!wants) return {};
  Slip slip = draw_.next(true);
  if (slip != Slip::early) {
    foreseen_ = std::make_pair(*next, slip);
    return {};
  }
  ++counts_[slip_name(slip)];
  before_ = person_;
  last_press_ = Press::stray;
  VirtualPerson now = person_;
  stray_on(offer, glimpse, now);
  return {true, true};
}

Choice ErringPerson::correct(const Offer& offer) {
  bool hit = false;
  switch (fixes_.front()) {
    case Fix::letter_back: hit = offer.item == widget::single(3); break;
    case Fix::row_back: hit = offer.item.kind == WidgetKind::back_button; break;
    case Fix::erase: hit = offer.item == widget::single(5); break;
    case Fix::done:
      // Any group, then its letter row passes, and DONE comes.
      if (offer.item.kind == WidgetKind::group_button) return {true};
      hit = offer.item == widget::single(4);
      break;
  }
  if (!hit) return {};
  undone_fix_ = {fixes_.front(), resume_};
  fixes_.erase(fixes_.begin());
  if (fixes_.empty()) after_fixes();
  return {true};
}

// A press came to the board on `offer` instead of the item meant; `before`
// is the person as they were before it. What the board did with it is
// undone with what it offers next.
void ErringPerson::stray_on(const Offer& offer, const Glimpse& glimpse, const VirtualPerson& before) {
  VirtualPerson trial = before;
  if (trial.press_on(offer)) {
    // It landed on what they wanted anyway.
    person_ = trial;
    return;
  }
  ++counts_["stray_presses"];
  fixes_.clear();
  resume_ = before;
  reread_after_fixes_ = false;
  switch (offer.item.kind) {
    case WidgetKind::group_button: fixes_ = {Fix::letter_back}; break;
    case WidgetKind::single_button: on_letter_item(offer, glimpse.spelling); break;
    case WidgetKind::prediction_field:
      // A word or sentence entered; the prefix kept changes nothing they
      // wanted (the next letter extends it).
      if (a_word(offer)) fixes_ = {Fix::erase};
      break;
    case WidgetKind::back_button:
      // The prediction row's BACK took the word's last letter back.
      reread_after_fixes_ = !glimpse.next_row && !before.recalling();
      break;
    default: break;
  }
  if (fixes_.empty()) after_fixes();
}

// Who the person is once the board is put right: as they were, or as the
// board now stands where it lost or kept letters of the word being built.
void ErringPerson::after_fixes() {
  if (resume_) person_ = *resume_;
  resume_.reset();
  reread_ = reread_ || reread_after_fixes_;
  reread_after_fixes_ = false;
}

void ErringPerson::on_letter_item(const Offer& offer, bool spelling) {
  const std::string& run = offer.heard.back();
  switch (offer.item.index) {
    case 3: return;
    case 4:
      ++counts_["sentences_cut_short"];
      rewrite_ = true;
      resume_.reset();
      return;
    case 5:
      // An entry wanted was erased: they read what the board holds.
      reread_ = true;
      return;
    default: break;
  }
  if (run == heard_as_letter('1')) {
    if (spelling) {
      // TEMP has ended spell mode: the sentence is ended, the board
      // started again in spell mode, and the sentence written again.
      ++counts_["spell_mode_left"];
      rewrite_ = true;
      fixes_ = {Fix::row_back, Fix::done};
      resume_.reset();
    } else {
      // The sentences are on offer, and the word's letters are gone.
      fixes_ = {Fix::row_back, Fix::letter_back};
      reread_after_fixes_ = true;
    }
  } else if (run == heard_as_letter('2')) {
    // UNDO: the word's letters are gone.
    reread_after_fixes_ = !spelling;
  } else if (run == heard_as_letter('3') && !spelling) {
    fixes_ = {Fix::row_back, Fix::letter_back};
    reread_after_fixes_ = true;
  } else if (run == heard_as_letter('#') && !spelling) {
    // The prefix was entered as a word; whether the board still holds its
    // letters depends on whether it was kept.
    fixes_ = {Fix::erase};
    reread_after_fixes_ = true;
  } else {
    // A wrong entry in spell mode; a wrong letter on the prefix in word mode.
    fixes_ = {spelling ? Fix::erase : Fix::row_back};
    reread_after_fixes_ = !spelling;
  }
}

void ErringPerson::start_again() { begin(sentence_, recallable_); }

bool ErringPerson::press_on_read_out() {
  if (rewrite_) {
    start_again();
    return true;
  }
  return person_.press_on_read_out();
}

void ErringPerson::landed_on_read_out() {
  ++counts_["stray_presses"];
  if (rewrite_) {
    start_again();
  } else {
    person_.press_on_read_out();
  }
}

// A way on that the board did not take is taken again when it comes round.
void ErringPerson::press_dropped() {
  ++counts_["presses_dropped_by_debounce"];
  switch (last_press_) {
    case Press::fix:
      if (undone_fix_) {
        fixes_.insert(fixes_.begin(), undone_fix_->first);
        resume_ = undone_fix_->second;
      }
      break;
    case Press::stray:
      fixes_.clear();
      resume_.reset();
      reread_ = rewrite_ = false;
      [[fallthrough]];
    case Press::meant:
      if (before_) person_ = *before_;
      break;
    case Press::way: break;
  }
  undone_fix_.reset();
}
