/*
 * Turns a finished run into text: a JSON document for programs, a table for a reader and the lines
 * of an aac.conf for a layout. Both reports take their sums from totals_of, so they agree and
 * differ only in form and detail. The text is returned and the run left as it was; writing it out
 * is the caller's part. layout_conf starts from layout_conf_lines and adds the settings.
 */
#include "tools/sim/figures.h"

#include <cstdio>
#include <sstream>

#include "engine/journal/sentence_measure.h"

namespace {

// Quotes, backslashes and bytes below 0x20 are escaped; the rest passes as it is, UTF-8 included.
// The comparison is made unsigned because a plain char may be signed, and bytes from 0x80 up would
// then count as below 0x20.
std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// Milliseconds as aac.conf gives them, in seconds.
std::string seconds(int ms) {
  // %g drops trailing zeros: 1500 gives 1.5 and 2000 gives 2.
  char text[32];
  std::snprintf(text, sizeof text, "%g", ms / 1000.0);
  return text;
}

// The groups' settings where they are not the default, for the heading.
std::string group_settings_text(const SimRun& run) {
  std::string out;
  if (run.group_settings.dwell_ms > 0) out += ", groups " + number(run.group_settings.dwell_ms / 1000.0) + " s";
  if (run.group_settings.cue != GroupCue::spell) out += ", cue " + std::string(cue_name(run.group_settings.cue));
  return out;
}

// Words are what blanks part, so "yes , no" counts three and an empty text none.
int words_in(const std::string& s) {
  std::istringstream in(s);
  int n = 0;
  for (std::string w; in >> w;) ++n;
  return n;
}

// The script without its folder, then its first argument or null. Without a slash rfind gives
// npos, and npos + 1 wraps round to 0, which keeps the whole name. `argv` must not be empty.
std::string utterance_json(const Argv& argv) {
  std::string script = argv[0].substr(argv[0].rfind('/') + 1);
  return "[" + json_string(script) + ", " + (argv.size() > 1 ? json_string(argv[1]) : "null") + "]";
}

// How the person erred, and how often each slip and its corrections came.
std::string slips_json(const SimRun& run) {
  // Begins with a comma, so it can only follow a member already written. The rate is a fraction:
  // 0.05 is shown as 5.000.
  std::string out = ",\n  \"errors_percent\": " + number(run.errors.rate * 100) +
                    ",\n  \"reaction_ms\": " + std::to_string(run.errors.reaction_ms) +
                    ",\n  \"seed\": " + std::to_string(run.errors.seed) + ",\n  \"slips\": {";
  bool first = true;
  for (const auto& [what, count] : run.slips) {
    out += (first ? "" : ", ") + json_string(what) + ": " + std::to_string(count);
    first = false;
  }
  return out + "}";
}

std::string slips_text(const SimRun& run) {
  std::string out = "  person                " + number(run.errors.rate * 100) + " % of presses slip, reaction " +
                    std::to_string(run.errors.reaction_ms) + " ms, seed " + std::to_string(run.errors.seed) + "\n";
  for (const auto& [what, count] : run.slips) out += "    " + what + " " + std::to_string(count) + "\n";
  return out;
}

}  // namespace

// Adds up the sentences' own figures; only words and characters are counted here, from the text. A
// run without sentences gives zeros, for which Totals answers both rates with 0 instead of
// dividing.
Totals totals_of(const SimRun& run) {
  Totals t;
  for (const auto& s : run.sentences) {
    ++t.sentences;
    t.words += words_in(s.text);
    t.characters += characters_of(s.text);
    t.presses += s.presses;
    t.scan_steps += s.scan_steps;
    t.seconds += s.seconds;
  }
  return t;
}

// Each optional part brings its own leading comma, so leaving one out keeps the document well
// formed.
std::string figures_json(const SimRun& run, const SpeechDurations& durations, bool trace) {
  Totals t = totals_of(run);
  std::ostringstream out;
  out << "{\n  \"mode\": " << json_string(run.spelling ? "spell" : "word") << ",\n  \"dwell_ms\": " << run.dwell_ms
      << ",\n  \"group_dwell_ms\": " << group_dwell_ms(run.group_settings, run.dwell_ms)
      << ",\n  \"cue\": " << json_string(std::string(cue_name(run.group_settings.cue)))
      << ",\n  \"sentences\": " << t.sentences << ",\n  \"words\": " << t.words
      << ",\n  \"characters\": " << t.characters << ",\n  \"presses\": " << t.presses
      << ",\n  \"scan_steps\": " << t.scan_steps << ",\n  \"seconds\": " << number(t.seconds)
      << ",\n  \"seconds_per_character\": " << number(t.seconds_per_character())
      << ",\n  \"words_per_minute\": " << number(t.words_per_minute());
  if (run.errors.any()) out << slips_json(run);
  // A negative cost means that none was measured; 0 is a cost like any other. Costs are held in
  // seconds and shown here in milliseconds: 0.25 gives 250.000.
  if (run.speaking_run_cost >= 0) {
    out << ",\n  \"speech_run_ms\": " << number(run.speaking_run_cost * 1000)
        << ",\n  \"silent_run_ms\": " << number(run.silent_run_cost * 1000)
        << ",\n  \"speech_run_played\": " << (run.run_cost_played ? "true" : "false")
        << ",\n  \"speech_run_through_speaker\": " << (run.run_cost_through_speaker ? "true" : "false");
  }
  out << ",\n  \"per_sentence\": [";
  for (std::size_t i = 0; i < run.sentences.size(); ++i) {
    const auto& s = run.sentences[i];
    out << (i ? ",\n    " : "\n    ") << "{\"text\": " << json_string(s.text) << ", \"presses\": " << s.presses
        << ", \"scan_steps\": " << s.scan_steps << ", \"seconds\": " << number(s.seconds);
    if (!s.cut_from.empty()) out << ", \"cut_from\": " << json_string(s.cut_from);
    out << "}";
  }
  out << "\n  ]";
  if (trace) {
    out << ",\n  \"utterances\": [";
    for (std::size_t i = 0; i < run.utterances.size(); ++i) {
      // The run holds its utterances as ids, so `durations` must be the object that the simulation
      // used.
      out << (i ? ", " : "") << utterance_json(durations.utterance(run.utterances[i]));
    }
    out << "],\n  \"presses_on\": [";
    for (std::size_t i = 0; i < run.presses.size(); ++i) {
      // A press without an argument gets an empty string, where an utterance without one gets
      // null.
      const auto& p = run.presses[i];
      out << (i ? ", " : "") << "{\"prog\": " << json_string(p.script)
          << ", \"arg\": " << (p.argument ? json_string(*p.argument) : "\"\"") << ", \"nth\": " << p.nth << "}";
    }
    out << "]";
  }
  out << "\n}\n";
  return out.str();
}

std::string figures_table(const SimRun& run) {
  Totals t = totals_of(run);
  std::ostringstream out;
  out << (run.spelling ? "spell" : "word") << " mode, dwell " << number(run.dwell_ms / 1000.0) << " s"
      << group_settings_text(run) << "\n";
  out << "  sentences             " << t.sentences << "\n";
  out << "  words                 " << t.words << "\n";
  out << "  characters            " << t.characters << "\n";
  out << "  presses               " << t.presses << "\n";
  out << "  items offered         " << t.scan_steps << "\n";
  out << "  time                  " << number(t.seconds) << " s\n";
  out << "  seconds per character " << number(t.seconds_per_character()) << "\n";
  out << "  words per minute      " << number(t.words_per_minute()) << "\n";
  if (run.errors.any()) out << slips_text(run);
  // What an utterance is counted as, where it is measured.
  if (run.speaking_run_cost >= 0) {
    // Whether a sound was played is asked first: the persistent speaker matters only if one was.
    out << "  speech                the audio of each utterance + " << number(run.speaking_run_cost)
        << " s a run of the speech script (" << number(run.silent_run_cost) << " s one that says nothing)\n"
        << (!run.run_cost_played ? "                        a run timed writing a file: no run played a sound, so "
                                   "the device's own time is not counted\n"
            : run.run_cost_through_speaker
                ? "                        a run timed as it plays on the sound device through the persistent speaker\n"
                : "                        a run timed as it plays on the sound device, speaking by itself: no "
                  "persistent speaker served it\n");
  }
  std::string cut;
  for (std::size_t i = 0; i < run.sentences.size(); ++i) {
    // Sentences are numbered from 1 for the reader: indexes 0 and 3 give "1, 4".
    if (!run.sentences[i].cut_from.empty()) cut += (cut.empty() ? "" : ", ") + std::to_string(i + 1);
  }
  // The figures count what the board wrote; which sentences it could not hold whole is said.
  if (!cut.empty()) out << "  cut to what the board holds: sentence " << cut << "\n";
  return out.str();
}

// The keys run from label1 to label9 and end with label0: index 0 gives label1, index 9 gives (9 +
// 1) % 10.
std::string layout_conf_lines(const Layout& layout) {
  std::string out;
  for (int i = 0; i < 10; ++i)
    out += "label" + std::to_string((i + 1) % 10) + " " + layout[static_cast<std::size_t>(i)] + "\n";
  return out;
}

// Mode and time are written in any case. optimise uses this text both for the check and for the
// file of --write, so a layout is written with the settings it was simulated with.
std::string layout_conf(const Layout& layout, bool spelling, int dwell_ms, const GroupSettings& groups,
                        int next_words) {
  std::string out =
      layout_conf_lines(layout) + "mode " + (spelling ? "spell" : "word") + "\ntime " + seconds(dwell_ms) + "\n";
  if (groups.cue != GroupCue::spell) out += "cue " + std::string(cue_name(groups.cue)) + "\n";
  if (groups.dwell_ms > 0) out += "time_groups " + seconds(groups.dwell_ms) + "\n";
  if (next_words > 0) out += "next " + std::to_string(next_words) + "\n";
  return out;
}
