#include "tools/sim/layout_search.h"

#include <algorithm>
#include <cmath>

#include "engine/model/group_announcement.h"

namespace {

constexpr int groups = 10;
constexpr int slots = 3;
using Slots = std::array<char, groups * slots>;

// The position that a character must keep, or -1 when it may go anywhere.
int required_position(const Layout& given, char c) {
  if (c == '1') return 0;
  if (c == '2') return 1;
  if (c == '3') return 2;
  if (c == '#') {
    for (const auto& g : given) {
      if (auto at = g.find('#'); at != std::string::npos) return static_cast<int>(at);
    }
  }
  return -1;
}

Slots to_slots(const Layout& layout) {
  Slots s{};
  for (int g = 0; g < groups; ++g) {
    const auto& text = layout[static_cast<std::size_t>(g)];
    for (int p = 0; p < slots && p < static_cast<int>(text.size()); ++p)
      s[g * slots + p] = text[static_cast<std::size_t>(p)];
  }
  return s;
}

Layout to_layout(const Slots& s) {
  Layout layout;
  for (int g = 0; g < groups; ++g) {
    for (int p = 0; p < slots; ++p) {
      if (char c = s[g * slots + p]) layout[static_cast<std::size_t>(g)] += c;
    }
  }
  return layout;
}

bool is_function_character(char c) { return c == '1' || c == '2' || c == '3'; }

// Under cue first, no two groups that begin alike: each is told by its first
// character alone.
bool first_cues_apart(const Slots& s) {
  Layout layout = to_layout(s);
  for (std::size_t g = 0; g < layout.size(); ++g) {
    if (first_cue_collides(layout, g)) return false;
  }
  return true;
}

// Every group a run of characters from its first position, none empty; each
// function character in its position, and in a group of function characters
// alone, so that the group is announced by what it holds.
bool valid(const Layout& given, const Slots& s, GroupCue cue) {
  for (int g = 0; g < groups; ++g) {
    if (!s[g * slots]) return false;
    for (int p = 1; p < slots; ++p) {
      if (s[g * slots + p] && !s[g * slots + p - 1]) return false;
    }
    int functions = 0, characters = 0;
    for (int p = 0; p < slots; ++p) {
      characters += s[g * slots + p] ? 1 : 0;
      functions += is_function_character(s[g * slots + p]) ? 1 : 0;
    }
    if (functions > 0 && functions != characters) return false;
  }
  for (int i = 0; i < groups * slots; ++i) {
    char c = s[i];
    int need = c ? required_position(given, c) : -1;
    if (need >= 0 && i % slots != need) return false;
  }
  return cue != GroupCue::first || first_cues_apart(s);
}

class Annealer {
 public:
  Annealer(const Layout& given, GroupCue cue, const std::function<double(const Layout&)>& cost, unsigned seed)
      : given_(given), cue_(cue), cost_(cost), random_(seed) {}

  // One annealing run from `start` of `steps` moves; the best seen.
  std::pair<Slots, double> run(Slots start, long steps) {
    Slots current = start;
    double now = evaluate(current);
    Slots best = current;
    double lowest = now;
    double temperature = now * 0.01;
    for (long step = 0; step < steps; ++step) {
      Slots next = current;
      if (!move(next)) continue;
      double then = evaluate(next);
      double t = temperature * (1.0 - static_cast<double>(step) / static_cast<double>(steps));
      if (then <= now || (t > 0 && std::uniform_real_distribution<>(0, 1)(random_) < std::exp((now - then) / t))) {
        current = next;
        now = then;
        if (now < lowest) {
          lowest = now;
          best = current;
        }
      }
    }
    return {best, lowest};
  }

  // `s` after `moves` random moves that keep the rules.
  Slots shaken(Slots s, int moves) {
    for (int done = 0, tries = 0; done < moves && tries < 100 * moves; ++tries) done += move(s) ? 1 : 0;
    return s;
  }

  long evaluations = 0;

 private:
  double evaluate(const Slots& s) {
    ++evaluations;
    return cost_(to_layout(s));
  }

  // Swaps two characters, or two whole groups; false when the swap breaks a rule.
  bool move(Slots& s) {
    std::uniform_int_distribution<int> slot(0, groups * slots - 1), group(0, groups - 1);
    Slots before = s;
    if (std::uniform_int_distribution<int>(0, 4)(random_) == 0) {
      int a = group(random_), b = group(random_);
      for (int p = 0; p < slots; ++p) std::swap(s[a * slots + p], s[b * slots + p]);
    } else {
      std::swap(s[slot(random_)], s[slot(random_)]);
    }
    if (s == before || !valid(given_, s, cue_)) {
      s = before;
      return false;
    }
    return true;
  }

  const Layout& given_;
  GroupCue cue_;
  const std::function<double(const Layout&)>& cost_;
  std::mt19937 random_;
};

}  // namespace

bool keeps_layout_rules(const Layout& given, const Layout& candidate, GroupCue cue) {
  for (const auto& g : candidate) {
    if (g.size() > static_cast<std::size_t>(slots)) return false;
  }
  std::string a, b;
  for (const auto& g : given) a += g;
  for (const auto& g : candidate) b += g;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b && valid(given, to_slots(candidate), cue);
}

SearchResult search_layout(const Layout& given, GroupCue cue, const std::function<double(const Layout&)>& cost,
                           std::chrono::milliseconds budget, unsigned seed) {
  auto deadline = std::chrono::steady_clock::now() + budget;
  Annealer annealer(given, cue, cost, seed);
  SearchResult result{given, cost(given), 1, 0};
  Slots start = to_slots(given);
  // Iterated annealing: every other run starts from the best layout so far,
  // shaken by a few moves; the others from a random layout, so that the
  // search does not stay in one valley.
  constexpr long steps_per_run = 20000;
  Slots best_slots = start;
  while (std::chrono::steady_clock::now() < deadline) {
    Slots from = result.restarts == 0  ? start
                 : result.restarts % 2 ? annealer.shaken(best_slots, 6)
                                       : annealer.shaken(start, 2000);
    auto [found, seconds] = annealer.run(from, steps_per_run);
    if (seconds < result.seconds) {
      result.best = to_layout(found);
      result.seconds = seconds;
      best_slots = found;
    }
    ++result.restarts;
  }
  result.evaluations += annealer.evaluations;
  return result;
}
