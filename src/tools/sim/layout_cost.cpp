/*
 * Estimates what a session would have taken with another layout. The constructor has boards speak
 * into a Capture, lets SpeechDurations measure what was kept, and reduces the picks to counted
 * pairs. It then takes the way to the letters under the session's own layout from the session's
 * total, which leaves rest_. seconds() adds the way under a candidate layout to that rest, by
 * arithmetic alone, so a search can ask it for one layout after another.
 */
#include "tools/sim/layout_cost.h"

#include <algorithm>
#include <limits>

#include "engine/board/board.h"
#include "engine/model/group_announcement.h"
#include "engine/speech/speech.h"
#include "engine/system/process_runner.h"
#include "tools/sim/figures.h"
#include "tools/sim/sim_board.h"

namespace {

// Keeps the speech runs of one engine call instead of running them.
class Capture final : public ProcessRunner {
 public:
  using ProcessRunner::run;
  using ProcessRunner::run_pipelines;
  int run(const Argv& argv, Limit, const RunPlace&) override {
    runs.push_back(argv);
    return 0;
  }
  PipelinesResult run_pipelines(const std::vector<Pipeline>&, Limit, const RunPlace&) override { return {}; }
  std::vector<Argv> runs;
};

template <typename F>
std::vector<int> utterances_of(SpeechDurations& durations, const std::filesystem::path& dir, F say) {
  // Both are declared before the board that works on them, so it is destroyed first.
  Capture capture;
  SimBoard view;
  Board board(dir, {view, capture});
  say(board);
  std::vector<int> ids;
  for (const auto& argv : capture.runs) ids.push_back(durations.id(argv, dir));
  return ids;
}

double length(const SpeechDurations& durations, const std::vector<int>& ids) {
  double s = 0;
  for (int id : ids) s += durations.run_seconds(id);
  return s;
}

// The "character before" a letter chosen after a step back.
constexpr char stepped_back = '\x02';

// Where each character sits: group and position.
struct Place {
  int group = -1;
  int position = 0;
};

}  // namespace

LayoutCost::LayoutCost(const SimRun& run, SpeechDurations& durations, const std::filesystem::path& work_dir) {
  std::map<char, std::vector<int>> spelled, as_letter;
  const auto& dir = work_dir;
  for (const auto& [c, text] : run.letter_labels) {
    spelled[c] = utterances_of(durations, dir, [c = c](Board& b) { b.speech().spell_out(std::string(1, c)); });
    as_letter[c] = utterances_of(durations, dir, [text = text](Board& b) { b.speech().read_out(text); });
  }
  auto cue = utterances_of(durations, dir, [](Board& b) { b.speech().say_word(function_group_cue); });
  auto empty = utterances_of(durations, dir, [](Board& b) { b.speech().read_out(""); });
  // The ids are all gathered before this one call; the lengths are read only after it.
  durations.measure();
  for (const auto& [c, ids] : spelled) spelled_[c] = length(durations, ids);
  for (const auto& [c, ids] : as_letter) as_letter_[c] = length(durations, ids);
  function_group_ = length(durations, cue);
  empty_item_ = length(durations, empty);
  cue_ = run.group_settings.cue;
  group_dwell_ = (group_dwell_ms(run.group_settings, run.dwell_ms) / 100) * poll_;
  // The dwell is counted in whole polls: 1250 ms is 12 polls of 0.1 s, so 1.2 s.
  dwell_ = (run.dwell_ms / 100) * poll_;

  std::map<std::pair<char, char>, int> counts;
  char previous = 0;
  for (const auto& pick : run.picks) {
    // Where the scan started decides the cost: 0 stands for the first group, which the very first
    // pick gets as well; then comes the mark of a step back, else the character before.
    char from = pick.from_first_group ? '\0' : pick.after_step_back ? stepped_back : previous;
    ++counts[{from, pick.character}];
    previous = pick.character;
  }
  steps_.assign(counts.begin(), counts.end());
  // Comes last, since way_to_letters reads the members set above.
  rest_ = totals_of(run).seconds - way_to_letters(run.layout);
}

double LayoutCost::seconds(const Layout& layout) const { return rest_ + way_to_letters(layout); }

double LayoutCost::way_to_letters(const Layout& layout) const {
  std::map<char, Place> places;
  std::array<double, 10> group_speech{};
  auto letter = [&](char c) {
    auto it = as_letter_.find(c);
    return it == as_letter_.end() ? empty_item_ : it->second;
  };
  for (int g = 0; g < 10; ++g) {
    const std::string& group = layout[static_cast<std::size_t>(g)];
    double& speech = group_speech[static_cast<std::size_t>(g)];
    for (std::size_t p = 0; p < group.size(); ++p) {
      places[group[p]] = {g, static_cast<int>(p)};
      auto it = spelled_.find(group[p]);
      if (it != spelled_.end()) speech += it->second;
    }
    // Only a spelled group keeps the sum of its characters; the other two kinds replace it.
    switch (announcement_of(layout, static_cast<std::size_t>(g), cue_)) {
      case Announcement::function_cue: speech = function_group_; break;
      // Said as the letter row says the character.
      case Announcement::first_character: speech = letter(group[0]); break;
      case Announcement::spelled: break;
    }
  }
  auto way = [&](char from, char to) {
    auto at = places.find(to);
    // A needed character that the layout lacks makes its way infinite, so such a layout cannot win
    // a search.
    if (at == places.end()) return std::numeric_limits<double>::infinity();
    int start = 0;
    if (from == stepped_back) {
      // The letter row's BACK is chosen only among the function group's
      // items (a recall given up); the scan resumes two groups before it.
      auto function_group = places.find('1');
      // Adding 8 modulo 10 goes back two groups without falling below 0: group 1 gives 9.
      start = function_group == places.end() ? 0 : (function_group->second.group + 8) % 10;
    } else if (from != 0) {
      auto prev = places.find(from == recall_pick ? '1' : from);
      start = prev == places.end() ? 0 : (prev->second.group + 1) % 10;
    }
    int g = at->second.group;
    double s = 0;
    // Groups passed over cost their speech and a full dwell, the chosen one its speech and one
    // poll. From group 8 to group 1 the scan passes 8, 9 and 0; when it starts on the chosen group
    // it passes none.
    for (int k = start; k != g; k = (k + 1) % 10) s += group_speech[static_cast<std::size_t>(k)] + group_dwell_;
    s += group_speech[static_cast<std::size_t>(g)] + poll_;
    const std::string& group = layout[static_cast<std::size_t>(g)];
    for (int q = 0; q < at->second.position; ++q) s += letter(group[static_cast<std::size_t>(q)]) + dwell_;
    return s + letter(to) + poll_;
  };
  double total = 0;
  for (const auto& [step, count] : steps_) {
    auto [from, to] = step;
    // A recall can be picked at '1' or at '3'; the shorter way counts.
    double s = to == recall_pick ? std::min(way(from, '1'), way(from, '3')) : way(from, to);
    total += s * count;
  }
  return total;
}
