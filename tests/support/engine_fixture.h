// Test doubles for the engine's three surfaces (the board, the switch and the
// process runner) and a fixture that gives each test a fresh engine in a
// temporary working directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/board/build_profile.h"
#include "engine/board/view.h"
#include "engine/system/process_runner.h"

// Records colours and texts; fails the test when the toolkit lock is taken
// twice, released without being held, or missing around an access.
class FakeBoard final : public Board {
 public:
  void lock() override;
  void unlock() override;
  void paint(WidgetRef w, Colour c) override;
  void set_text(WidgetRef w, const std::string& text) override;
  std::string text(WidgetRef w) override;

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
  int run(const Argv& argv, Limit limit) override;
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit) override;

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

// A fresh engine for each test: default state, a fake board, a recording
// runner, an instant dwell, and a temporary working directory with a user
// "tester" whose log folder exists.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The texts that the board gives the letter-row BACK, DONE and ERASE.
  void put_fixed_labels();
  // A sentence already composed, shown as the sentence field shows it.
  void compose(const std::vector<std::string>& entries);
  std::vector<std::string> entries() const;
  // The texts of the five prediction fields.
  void fields(const std::vector<std::string>& texts);
  std::vector<std::string> field_texts() const;

  // Presses the switch (as a switch event does).
  static void press();
  // Presses while `program` runs with `argument` (the n-th such run, from 1).
  void press_when(const std::string& program, const std::string& argument, int nth = 1);
  // The lines of today's log file as written so far.
  std::vector<std::string> log_lines() const;
  std::filesystem::path log_dir() const;
  std::string read(const std::filesystem::path& p) const;
  void write(const std::filesystem::path& p, const std::string& content) const;

  FakeBoard board_;
  RecordingRunner runner_{&board_};
  std::filesystem::path workdir_;
  // Polls that the dwell waits have slept.
  int polls_ = 0;
  // Called at every poll; returning true presses the switch at that poll.
  std::function<bool(int poll)> press_at_poll;

 private:
  std::filesystem::path previous_dir_;
};

// A fixture run once for each build's profile (the builds differ in how the
// finished sentence is spoken), with that profile in force.
template <class Fixture>
class InEachBuild : public Fixture, public ::testing::WithParamInterface<BuildProfile> {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    set_build(this->GetParam());
  }
  bool stereo_shift() const { return this->GetParam().stereo_shift; }
};

inline auto every_build() { return ::testing::ValuesIn(build_profiles); }
// Test names after the build: desktop, device, stereo_shift.
std::string build_name(const ::testing::TestParamInfo<BuildProfile>& info);
