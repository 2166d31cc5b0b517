/*
 * Runs the board's reader over a configuration text and turns its findings into lines for the
 * window, into edits that mend the text, or into a plain yes or no. Judging and mending need every
 * finding, so they read on past a refusal to the end; board_takes stops at the first. Findings
 * carry byte offsets into the text, and both the line count and the edits rely on these coming in
 * ascending order.
 */
#include "engine/config/settings_judgement.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t widest_shown = 60;

std::string shown_bytes(std::string_view pair) {
  std::string out;
  // The cut counts bytes before escaping, so the result can be longer than widest_shown: a single
  // tab becomes the four characters \x09.
  for (unsigned char c : pair.substr(0, widest_shown)) {
    if (c >= ' ' && c != 0x7f) {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    }
  }
  return out + (pair.size() > widest_shown ? "..." : "");
}

std::string why(const ConfFinding& finding) {
  std::string said = finding.said;
  if (!said.empty() && said.back() == '\n') said.pop_back();
  if (finding.kind != FindingKind::refuses_file) return said;
  return finding.result == conf_bad_label
             ? "the board refuses the whole file: a group is named label1 to label0 and holds 1 to 5 characters"
             : "the board refuses the whole file: the mode is word or spell";
}

bool judged(FindingKind kind) { return kind != FindingKind::cue_collision && kind != FindingKind::held; }

const auto quiet = [](const ConfFinding&) {};

}  // namespace

SettingsJudgement judge_settings(std::string_view text) {
  SettingsJudgement judgement;
  std::size_t line = 1, counted_to = 0;
  auto reading = read_conf(text, Configuration{}, ReadUntil::end, [&](const ConfFinding& finding) {
    if (finding.kind == FindingKind::cue_collision) {
      judgement.collisions.push_back(why(finding));
      return;
    }
    if (!judged(finding.kind)) return;
    ++judgement.lines_found;
    // lines_found is raised before this limit, so 250 findings leave 200 lines and a count of 250.
    if (judgement.lines.size() >= most_judged_lines) return;
    // Only the newlines since the last listed finding are counted, so the text is gone over once
    // in all; a finding that began before counted_to would give a reversed range.
    line += static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted_to),
                                                text.begin() + static_cast<std::ptrdiff_t>(finding.begin), '\n'));
    counted_to = finding.begin;
    judgement.lines.push_back(
        {finding.kind, line, shown_bytes(text.substr(finding.begin, finding.end - finding.begin)), why(finding)});
  });
  judgement.board_refuses = reading.result != conf_ok;
  judgement.config = reading.config;
  for (std::size_t i = 0; i < setting_table.size(); ++i) {
    judgement.values[i] = reading.given[i].value_or(std::string(setting_table[i].default_value));
  }
  return judgement;
}

std::string mended_settings(std::string_view text) {
  struct Edit {
    std::size_t begin, end;
    std::string_view put;
  };
  std::vector<Edit> edits;
  read_conf(text, Configuration{}, ReadUntil::end, [&](const ConfFinding& finding) {
    switch (finding.kind) {
      case FindingKind::refuses_file:
      case FindingKind::without_value: edits.push_back({finding.begin, finding.end, {}}); break;
      case FindingKind::ignored: edits.push_back({finding.value_begin, finding.end, finding.row->default_value}); break;
      case FindingKind::held:
      case FindingKind::cue_collision: break;
    }
  });
  std::string out;
  std::size_t at = 0;
  for (const auto& edit : edits) {
    // An edit from 10 to 14 copies up to byte 9, puts its text and goes on at byte 14. Overlapping
    // edits would make edit.begin - at wrap round.
    out.append(text.substr(at, edit.begin - at));
    out += edit.put;
    at = edit.end;
  }
  out.append(text.substr(at));
  return out;
}

bool board_takes(std::string_view text) {
  return read_conf(text, Configuration{}, ReadUntil::first_refusal, quiet).result == conf_ok;
}
