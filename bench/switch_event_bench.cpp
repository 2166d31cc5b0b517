// What the switch filter costs a press: the time from a key or mouse event
// reaching the front end's handler to the raised switch flag (the handler
// returns once the flag is raised). The handlers are called directly with
// events made here, as the toolkit calls them for an X event; the X server
// and the toolkit's own dispatch are not part of it. The handler of old, which
// only traced and raised the flag, is measured beside it.
#include <benchmark/benchmark.h>
#include <gdk/gdkkeysyms.h>

#include <map>
#include <string>
#include <vector>

#include "engine/config/config.h"
#include "engine/switch/input.h"
#include "engine/switch/settings.h"
#include "gtk/running_board.h"
#include "gtk/switch_events.h"
#include "support/bench_board.h"
#include "support/bench_env.h"
#include "support/bench_main.h"

namespace {

using namespace bench;

// The board that the handlers reach, as the program's do.
BenchBoard* bench_board = nullptr;
Board& board() { return bench_board->board; }

// Every press a second after the last, so that no quiet time swallows one.
class SecondsApart final : public SwitchClock {
 public:
  std::chrono::milliseconds now() override { return at_ += std::chrono::seconds(1); }

 private:
  std::chrono::milliseconds at_{0};
};

GdkEventKey key_event(GdkEventType type) {
  GdkEventKey event{};
  event.type = type;
  event.keyval = GDK_KEY_space;
  event.hardware_keycode = 65;
  return event;
}

GdkEventButton button_event(GdkEventType type) {
  GdkEventButton event{};
  event.type = type;
  event.button = 1;
  return event;
}

// Takes the raised flag, so that the next press raises it again.
void take_press() {
  if (!board().input().wait_one_dwell()) throw std::runtime_error("the press raised no flag");
}

std::map<std::string, std::vector<double>> timings;

void finish(benchmark::State& state, const std::string& name, const std::vector<double>& us) {
  timings[name] = us;
  state.counters["median_us"] = median(us);
}

template <class Press>
void measure(benchmark::State& state, const std::string& name, SwitchSettings settings, Press press) {
  SecondsApart clock;
  board().input().set_clock(&clock);
  board().config().switch_settings = settings;
  std::vector<double> us;
  for (auto _ : state) {
    double ms = press();
    state.SetIterationTime(ms / 1000);
    us.push_back(ms * 1000);
  }
  board().input().set_clock(nullptr);
  board().config().switch_settings = SwitchSettings{};
  finish(state, name, us);
}

double old_handler() {
  auto t0 = Clock::now();
  board().input().press();
  double ms = ms_since(t0);
  take_press();
  return ms;
}

// One press and its release through a handler; the time to the flag.
template <class Event, class Handler>
double press_through(Handler handler, Event down, Event up) {
  auto t0 = Clock::now();
  handler(nullptr, &down, nullptr);
  double ms = ms_since(t0);
  take_press();
  handler(nullptr, &up, nullptr);
  return ms;
}

double key_press() { return press_through(on_switch_key, key_event(GDK_KEY_PRESS), key_event(GDK_KEY_RELEASE)); }

double mouse_press() {
  return press_through(on_switch_button, button_event(GDK_BUTTON_PRESS), button_event(GDK_BUTTON_RELEASE));
}

// A repeat of a held key: the handler decides that it is no press.
double key_repeat() {
  GdkEventKey down = key_event(GDK_KEY_PRESS);
  auto t0 = Clock::now();
  on_switch_key(nullptr, &down, nullptr);
  return ms_since(t0);
}

void summary() {
  std::fprintf(report(), "\nSwitch event -> switch flag raised (handler called directly; median, p90):\n");
  for (const auto& [name, us] : timings) {
    std::fprintf(report(), "  %-46s median %7.3f us  p90 %7.3f us\n", name.c_str(), median(us), percentile(us, 0.9));
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto reg = [](const std::string& name, SwitchSettings settings, double (*press)()) {
    benchmark::RegisterBenchmark(("switch/" + name).c_str(),
                                 [=](benchmark::State& state) { measure(state, name, settings, press); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(20000);
  };
  // Polls of the dwell wait return at once: one poll takes the flag.
  BenchBoard made;
  bench_board = &made;
  set_running_board(&made.board);
  board().config().wait_time = 100;
  board().input().set_dwell_sleep([](unsigned) {});
  reg("old handler: trace and flag only", {}, old_handler);
  reg("key press, no settings", {}, key_press);
  reg("key press, debounce 0.5", {0, 500, 0, {}}, key_press);
  reg("mouse press, no settings", {}, mouse_press);
  reg("key repeat of a held key (no flag)", {}, key_repeat);
  return benchmark_main(
      argc, argv, [] {}, summary);
}
