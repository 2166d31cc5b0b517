// One simulated writing session: the real scanner, selection handler,
// sentence and prediction write a corpus as the virtual person chooses, on a
// virtual clock.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/group_settings.h"
#include "tools/sim/run_progress.h"
#include "tools/sim/slips.h"
#include "tools/sim/speech_durations.h"

using Layout = std::array<std::string, 10>;

struct SimOptions {
  std::string config;
  std::string logs;
  std::string wordlist;
  // Where the speech scripts, speech.conf and word lists come from.
  std::string runtime;
  // Keep every utterance and the press plan (for comparing with the board).
  bool trace = false;
  // When set, the log folder as it stands before every `snapshot_every`-th
  // sentence is copied to <snapshot_dir>/<sentence number>: what a later part
  // of the corpus starts from when it is written on its own.
  std::string snapshot_dir;
  std::size_t snapshot_every = 0;
  // How many pages of sentences the person listens to for a sentence to
  // recall before composing it.
  int recall_pages = 2;
  // How the person errs and how soon they answer; by default never and at
  // once.
  ErrorModel errors;
  // Told of every sentence written, when set.
  RunProgress* progress = nullptr;
};

struct SentenceFigures {
  // What the board wrote; `cut_from` the corpus sentence when the board could
  // not hold all of it.
  std::string text;
  std::string cut_from;
  int presses = 0;
  int scan_steps = 0;
  double seconds = 0;
  // The part of `seconds` spent on speech, the rest on dwell polls.
  double speech_seconds = 0;
  std::vector<int> utterances;
  long poll_us = 0;
};

// A letter item chosen, in order, for the layout search: its character in the
// layout (recall_pick for a label that asks for the sentences), whether the scan
// had started again at the first group before it, and whether it had stepped
// back from the group chosen last (the letter row's BACK).
inline constexpr char recall_pick = '\x01';
struct Pick {
  char character;
  bool from_first_group;
  bool after_step_back = false;
};

// A press as the board's test switch takes it: while the n-th run (counted
// from the previous press) of `script` with that argument speaks.
struct PlannedPress {
  std::string script;
  std::optional<std::string> argument;
  int nth = 1;
};

struct SimRun {
  bool spelling = false;
  int dwell_ms = 0;
  // How the groups are announced, and their own dwell (0: that of `time`).
  GroupSettings group_settings;
  // The words of the row of next words; 0: off.
  int next_words = 0;
  Layout layout;
  std::vector<SentenceFigures> sentences;
  std::vector<Pick> picks;
  // What the letter row shows for each character of the layout.
  std::map<char, std::string> letter_labels;
  std::vector<int> utterances;
  std::vector<PlannedPress> presses;
  // The measured cost of a run of the speech script that speaks and of one
  // that says nothing, counted with each utterance; negative when every
  // utterance lasts a fixed time. Whether the speaking cost was measured
  // playing on the sound device, and through a persistent speaker (see
  // SpeechDurations).
  double speaking_run_cost = -1;
  double silent_run_cost = -1;
  bool run_cost_played = false;
  bool run_cost_through_speaker = false;
  // How the person erred, and what went wrong and was put right.
  ErrorModel errors;
  SlipCounts slips;
};

// Runs the corpus (upper-case sentences) through the engine. `layout`
// replaces the configuration's groups. Throws std::runtime_error when the
// configuration cannot be used or a sentence cannot be written with it, or
// the temporary folder is removed under it; RunEnded when a signal asks the
// run to end.
SimRun simulate(const SimOptions& options, const std::vector<std::string>& corpus, SpeechDurations& durations,
                const std::optional<Layout>& layout = std::nullopt);
