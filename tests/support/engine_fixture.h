// Test doubles for the engine's surfaces (the board's view, the switch and
// the process runner) and a fixture that gives each test a fresh Board over a
// temporary working directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/config/profile.h"
#include "engine/logs/personal_dictionary.h"
#include "engine/logs/retention.h"
#include "engine/prediction/ranking.h"
#include "engine/scanning/offer.h"
#include "engine/scanning/rest.h"
#include "engine/scanning/scanner.h"
#include "engine/scanning/selection.h"
#include "engine/scanning/sentence.h"
#include "engine/system/build_profile.h"
#include "engine/system/process_runner.h"
#include "engine/view/view.h"

// Records colours and texts; fails the test when the toolkit lock is taken
// twice, released without being held, or missing around an access.
class FakeBoard final : public BoardView {
 public:
  void lock() override;
  void unlock() override;
  void paint(WidgetRef w, Colour c) override;
  void set_text(WidgetRef w, const std::string& text) override;

  bool locked() const { return locked_; }
  // The last colour painted on a widget; Colour::gray when never painted.
  Colour colour(WidgetRef w) const;
  bool painted(WidgetRef w) const;
  // Direct access for setting up and checking, without the lock.
  std::string shown(WidgetRef w) const;
  void put(WidgetRef w, const std::string& text);
  // Which widgets are red right now.
  std::vector<WidgetRef> red() const;

 private:
  static long key(WidgetRef w) { return static_cast<long>(w.kind) * 100 + w.index; }
  bool locked_ = false;
  std::map<long, Colour> colours_;
  std::map<long, std::string> texts_;
};

// Keeps every run of a program. Single runs are only recorded (they are the
// speech scripts and helpers); pipelines really run, so the text utilities
// work on the test's folder. `on_run` sees each single run as it happens,
// e.g. to press the switch while a chosen item is spoken.
class RecordingRunner final : public ProcessRunner {
 public:
  explicit RecordingRunner(FakeBoard* board = nullptr) : board_(board) {}
  using ProcessRunner::run;
  using ProcessRunner::run_pipelines;
  int run(const Argv& argv, Limit limit, const RunPlace& place) override;
  RunOutcome run_leaving_nothing(const Argv& argv, Limit limit, const RunPlace& place) override;
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) override;

  std::vector<Argv> runs;
  std::function<void(const Argv&)> on_run;
  // Also start single runs for real (after recording them).
  bool pass_through = false;

  // The arguments of every run of `program`, joined: "a", "b", ... ("" for a
  // run without argument).
  std::vector<std::string> spoken_by(const std::string& program) const;

 private:
  FakeBoard* board_;
};

// A fresh Board for each test: default state, a fake view, a recording
// runner, an instant dwell, and a temporary working directory with a user
// "tester" whose log folder exists. The board's parts and the engine's calls
// on it go by the names the engine gives them, so a test reads as the engine
// does.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;
  void SetUp() override;
  void TearDown() override;

  // A text on the board as the engine showed it: on the view and in the
  // board's own model of what it shows.
  void show(WidgetRef w, const std::string& text);
  // The texts that the board gives the letter-row BACK, DONE and ERASE.
  void put_fixed_labels();
  // A sentence already composed, shown as the sentence field shows it.
  void compose(const std::vector<std::string>& entries);
  std::vector<std::string> entries() const;
  // The texts of the five prediction fields.
  void fields(const std::vector<std::string>& texts);
  std::vector<std::string> field_texts() const;

  // Presses the switch (as a switch event does).
  void press();
  // Presses while `program` runs with `argument` (the n-th such run, from 1).
  void press_when(const std::string& program, const std::string& argument, int nth = 1);
  // The lines of today's log file as written so far.
  std::vector<std::string> log_lines() const;
  std::filesystem::path log_dir() const;
  // A path of the working directory: a relative one is taken from there, as
  // the board takes it.
  std::filesystem::path at(const std::filesystem::path& p) const { return workdir_ / p; }
  std::string read(const std::filesystem::path& p) const;
  void write(const std::filesystem::path& p, const std::string& content) const;

  // The engine's calls on this board.
  void choose_item_on_offer() { ::choose_item_on_offer(engine_.parts()); }
  // Adds the entry, or erases the last one where the model says ERASE was
  // chosen, as the board's choice of either does.
  void enter_into_sentence_box() {
    ::change_sentence(engine_.parts(), scan.erase_chosen ? SentenceChange::erase : SentenceChange::add);
  }
  void run_scan() { ::run_scan(engine_.parts()); }
  int check_for_user_input() { return engine_.input().wait_one_dwell() ? 1 : 0; }
  void wait_for_press() { engine_.input().wait_for_press(); }
  void switch_down(SwitchSource s) { engine_.input().down(s); }
  void switch_up(SwitchSource s) { engine_.input().up(s); }
  void switch_control_pressed(SwitchSource s) { engine_.input().control_pressed(s); }
  void switch_control_released(SwitchSource s) { engine_.input().control_released(s); }
  void switch_control_clicked(SwitchSource s) { engine_.input().control_clicked(s); }
  void switch_lost() { engine_.input().lost(); }
  void set_dwell_sleep(std::function<void(unsigned)> sleep) { engine_.input().set_dwell_sleep(std::move(sleep)); }
  void set_switch_clock(SwitchClock* clock) { engine_.input().set_clock(clock); }
  int init_query(const std::string& q) { return engine_.prediction().init_query(engine_.dir_name(), q); }
  std::string run_query(int pos) { return engine_.prediction().run_query(pos); }
  void clean_query() { engine_.prediction().clear(); }
  void say_word(const char* word) { engine_.speech().say_word(word); }
  void spell_out(const std::string& s) { engine_.speech().spell_out(s); }
  void read_out(const std::string& s) { engine_.speech().read_out(s); }
  // A sentence spoken one word at a time, each as read_out speaks it.
  void read_sentence(const std::string& s);
  void shift_stereo(const char* side) { engine_.speech().shift_stereo(side); }
  // Whether the next read_out goes to the finished-sentence script.
  bool finished_sentence_next() { return engine_.speech().next_goes_to_finished_sentence_script(); }
  void send_next_to_finished_sentence_script(bool send) {
    engine_.speech().send_next_to_finished_sentence_script(send);
  }
  void write_log_line(const char* format, const std::string& text) { engine_.usage_log().write_line(format, text); }
  void open_log(const std::string& path) { engine_.usage_log().open(path); }
  void close_log() { engine_.usage_log().close(); }
  int read_conf_file(const std::string& name) { return ::read_conf_file(engine_.config(), engine_.dir(), name); }
  int read_conf_stream(std::istream& in) { return ::read_conf_stream(engine_.config(), in); }
  int set_label(const std::string& var, const std::string& val) { return ::set_label(engine_.config(), var, val); }
  void log_conf_error(int response) { ::log_conf_error(engine_.usage_log(), response); }
  int update_user_dictionary(const std::string& dir) { return engine_.dictionary().update(dir); }
  void touch_dictionary(const std::string& path) { engine_.dictionary().touch(path); }
  int maintain_userlogs(const std::string& dir) { return ::maintain_userlogs(engine_.dir(), engine_.trace(), dir); }
  std::vector<std::string> log_files(const std::string& folder) {
    return ::log_files(engine_.dir(), folder, engine_.unreadable_logs());
  }
  // What the ranking answers for `files` and `prefix` when it has kept
  // nothing from before.
  std::optional<std::string> ranked_log_texts(const std::vector<std::string>& files, const std::string& prefix) {
    RankingCache fresh;
    return fresh.ranked(files, prefix, engine_.left_out_files());
  }
  // A login: the profile made or restored, and the board's profile folder
  // named as the board that starts for it names it.
  bool provision_profile(const std::string& name, LoginDialogs& dialogs) {
    bool accepted = ::provision_profile(engine_.dir(), engine_.trace(), name, dialogs);
    if (accepted) set_dir_name(profile_folder(name));
    return accepted;
  }
  std::vector<std::string> list_profiles() { return ::list_profiles(engine_.dir()); }
  void set_user_name(const std::string& name) { engine_.set_user(name, engine_.dir_name()); }
  void set_dir_name(const std::string& folder) { engine_.set_user(engine_.user_name(), folder); }
  void start_journal(const std::string& user_dir) {
    engine_.journal().start(user_dir, engine_.config().journal_days, engine_.journal_start());
  }
  void close_journal() { engine_.journal().close(); }
  void set_journal_clock(JournalClock clock) { engine_.journal().set_clock(std::move(clock)); }
  void journal_item_offered() { engine_.journal().item_offered(); }
  void journal_switch_pressed() { engine_.journal().switch_pressed(); }
  void journal_press() { engine_.journal().press(static_cast<int>(scan.stage), position_on_offer(scan)); }
  void journal_selection() { engine_.journal().selection(selection_on_offer(engine_.parts()), sentence); }
  void journal_sentence_changed() { engine_.journal().sentence_changed(sentence, spell_mode == 1); }
  void journal_rest() { engine_.journal().rest(); }
  void journal_wake() { engine_.journal().wake(); }
  void rest_until_press(int highlighted) { ::rest_until_press(engine_.parts(), highlighted); }
  void request_stop() { engine_.stop().request(); }
  bool stop_requested() { return engine_.stop().requested(); }
  void clear_stop_request() { engine_.stop().clear(); }
  // The runner the board uses; null: the real one.
  void set_processes(ProcessRunner* runner) { engine_.dir().set_runner(runner ? *runner : spawning_runner()); }
  ProcessRunner& processes() { return engine_.dir().runner(); }
  void set_build(const BuildProfile& profile) { engine_.set_build(profile); }
  const BuildProfile& build() const { return engine_.build(); }

  std::filesystem::path workdir_;
  FakeBoard board_;
  RecordingRunner runner_{&board_};
  // Polls that the dwell waits have slept.
  int polls_ = 0;
  // Called at every poll; returning true presses the switch at that poll.
  std::function<bool(int poll)> press_at_poll;
  // The board under test.
  Board engine_;

  // Its parts, by the names the engine gives them.
  ScanModel& scan = engine_.scan();
  SentenceBuffer& sentence = engine_.sentence();
  std::array<std::string, 10>& label = engine_.config().label;
  int& spell_mode = engine_.config().spell_mode;
  int& wait_time = engine_.config().wait_time;
  int& journal_days = engine_.config().journal_days;
  SwitchSettings& switch_settings = engine_.config().switch_settings;
  GroupSettings& group_settings = engine_.config().group_settings;
  const std::string& user_name = engine_.user_name();
  const std::string& dir_name = engine_.dir_name();
  std::FILE* const& fp = engine_.usage_log().stream();
  const std::string& logfile = engine_.usage_log().path();
  const std::string& query_string = engine_.prediction().query_string();
  const int& no_of_results = engine_.prediction().no_of_results();
  LeftOutFiles& left_out_files = engine_.left_out_files();
};

// A fixture run once for each build's profile (the builds differ in how the
// finished sentence is spoken), with that profile in force.
template <class Fixture>
class InEachBuild : public Fixture, public ::testing::WithParamInterface<BuildProfile> {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    this->set_build(this->GetParam());
  }
  bool stereo_shift() const { return this->GetParam().stereo_shift; }
};

inline auto every_build() { return ::testing::ValuesIn(build_profiles); }
// Test names after the build: desktop, device, stereo_shift.
std::string build_name(const ::testing::TestParamInfo<BuildProfile>& info);
