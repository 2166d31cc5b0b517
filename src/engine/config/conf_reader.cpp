/*
 * Reads the text of aac.conf as pairs of words, a key and its value, into a configuration, and
 * tells a sink what was ignored, held or refused. read_conf() drives one Reader, which records
 * each known setting's value as given and then passes the pair to the handler for that setting.
 * Only a bad label or mode refuses the file; other unreadable values fall back to a usable one and
 * reading goes on. Keys that match no setting are passed over silently.
 */
#include "engine/config/conf_reader.h"

#include <strings.h>

#include "engine/config/conf_number.h"
#include "engine/config/conf_text.h"
#include "engine/model/group_announcement.h"
#include "engine/settings/ignored_setting.h"
#include "engine/switch/wiring.h"
#include "engine/system/text.h"

namespace {

// A word of the file keeps at most this many characters; the rest of a longer
// word is dropped, so keys and values stay paired.
constexpr std::size_t word_width = 29;

// The board compares words as C strings: a NUL byte ends a key or a choice.
bool same_text(const std::string& a, std::string_view b) { return strcasecmp(a.c_str(), std::string(b).c_str()) == 0; }

// The row must be the table's own element, not a copy, since its index is the distance between the
// two addresses.
std::size_t index_of(const SettingRow& row) { return static_cast<std::size_t>(&row - setting_table.data()); }

// The group a "label" key names: its sixth character, 1 to 9 and 0 for the
// tenth; none for any other.
std::optional<std::size_t> group_of_key(const std::string& key) {
  // So "label3" gives index 2 and "label0" index 9; a bare "label" has no sixth character and
  // names no group.
  char selector = key.size() > 5 ? key[5] : '\0';
  if (selector < '0' || selector > '9') return std::nullopt;
  return selector == '0' ? 9 : static_cast<std::size_t>(selector - '1');
}

// The text may be cut short, but begin and end span the whole word as it stands in the file.
struct Word {
  std::string text;
  std::size_t begin;
  std::size_t end;
};

// A word of 35 characters at offset 10 gives 29 characters of text, begin 10 and end 45.
std::optional<Word> read_word(std::string_view text, std::size_t& at) {
  auto next = next_word(text, at);
  if (!next) return std::nullopt;
  auto begin = static_cast<std::size_t>(next->data() - text.data());
  return Word{std::string(next->substr(0, word_width)), begin, begin + next->size()};
}

// Without a NUL, find() gives npos and the whole word is kept. Messages thus show the same part of
// a word that same_text() compares.
std::string up_to_nul(const std::string& word) { return word.substr(0, word.find('\0')); }

// Goes through int because to_string() of a double would write 20 as "20.000000".
std::string seconds_text(double seconds) { return std::to_string(static_cast<int>(seconds)); }

// Collects the reading pair by pair. It holds the sink by reference, so the sink must outlive it.
class Reader {
 public:
  // Settings the file doesn't name keep the values of `start`, except the labels, which go back to
  // their defaults first.
  Reader(const Configuration& start, const FindingSink& found) : found_(found) {
    reading_.config = start;
    for (std::size_t i = 0; i < reading_.config.label.size(); ++i) reading_.config.label[i] = default_labels[i];
  }

  // False when the pair refuses the file.
  bool pair(const Word& key, const Word& value) {
    // The value is recorded before its handler judges it, so a refused or ignored value is still
    // among those given. The tests by key come before the test for a choice, which sends whatever
    // choice is left to cue().
    const SettingRow* row = row_of_key(key.text);
    if (row) give(*row, value.text);
    // Tested before the check for a missing row: a label key that names no group has no row, yet
    // set_label() must still judge it.
    if (is_label(key.text) == 1) return label(row, key, value);
    if (!row) return true;
    if (row->key == "mode") return mode(*row, key, value);
    if (row->kind == SettingKind::keys || row->kind == SettingKind::buttons) return wiring(*row, key, value);
    if (row->reading == NumberReading::leading) return dwell(*row, key, value);
    if (row->key == "full_screen") return full_screen(*row, key, value);
    if (row->key == "recall") return recall(*row, key, value);
    if (row->key == "context") return context(*row, key, value);
    if (row->kind == SettingKind::choice) return cue(*row, key, value);
    number(*row, key, value);
    return true;
  }

  // Changes no setting. The finding gives the key's end as the place of the value, where one would
  // have followed.
  void lone_key(const Word& key) {
    const SettingRow* row = row_of_key(key.text);
    if (!row || row->instead.empty()) return;
    found(
        {FindingKind::without_value, key.begin, key.end, key.end, row, key_without_value_text(key.text, row->instead)});
  }

  int result() const { return reading_.result; }

  // Groups that would sound alike under cue first are spelled out instead;
  // the carer is told which, once for each first character they share.
  void cue_collisions() {
    // If groups 1 and 4 collide, g = 0 gathers both into one message and marks them told, so g = 3
    // is skipped. Searching from g onward is enough, because an earlier group with the same cue
    // would already have told this one.
    const Configuration& config = reading_.config;
    if (config.group_settings.cue != GroupCue::first) return;
    std::array<bool, 10> told{};
    for (std::size_t g = 0; g < config.label.size(); ++g) {
      if (told[g] || !first_cue_collides(config.label, g)) continue;
      std::string cue = first_character_cue(config.label[g]);
      std::string groups;
      for (std::size_t h = g; h < config.label.size(); ++h) {
        if (!first_cue_collides(config.label, h) || first_character_cue(config.label[h]) != cue) continue;
        told[h] = true;
        groups += (groups.empty() ? "" : ", ") + std::to_string(h + 1) + " \"" + config.label[h] + "\"";
      }
      // The finding concerns several labels together, so it has no place in the text and no row.
      found({FindingKind::cue_collision, 0, 0, 0, nullptr,
             "kivo: aac.conf: cue first: groups " + up_to_nul(groups) + " all begin with \"" + up_to_nul(cue) +
                 "\"; they are spelled out\n"});
    }
  }

  ConfReading take() { return std::move(reading_); }

 private:
  void found(ConfFinding finding) {
    if (found_) found_(finding);
  }

  // Once the recorded value equals the row's sticky one, later pairs leave it alone. A choice is
  // stored in the table's spelling, whatever case the file uses, which lets that exact comparison
  // match.
  void give(const SettingRow& row, const std::string& value) {
    auto& given = reading_.given[index_of(row)];
    if (!row.sticky.empty() && given == row.sticky) return;
    given = value;
    if (row.kind != SettingKind::choice) return;
    for (std::string_view choice : choices_of(row)) {
      if (same_text(value, choice)) given = std::string(choice);
    }
  }

  // Each refusal is reported, but the result keeps the first one. Returns false so that a handler
  // can pass it straight on to pair().
  bool refuse(const Word& key, const Word& value, const SettingRow* row, int result) {
    found({FindingKind::refuses_file, key.begin, value.end, value.begin, row, "", result});
    if (reading_.result == conf_ok) reading_.result = result;
    return false;
  }

  bool label(const SettingRow* row, const Word& key, const Word& value) {
    if (set_label(reading_.config, key.text, value.text) != 1) return refuse(key, value, row, conf_bad_label);
    return true;
  }

  // "word" changes nothing, so it does not undo an earlier "mode spell".
  bool mode(const SettingRow& row, const Word& key, const Word& value) {
    if (same_text(value.text, "spell")) {
      reading_.config.spell_mode = 1;
    } else if (!same_text(value.text, "word")) {
      return refuse(key, value, &row, conf_bad_mode);
    }
    return true;
  }

  // Anything below the shortest dwell gives the shortest, and a dwell longer
  // than a person could mean (the scan would stand still) is held at the
  // longest one, and said.
  bool dwell(const SettingRow& row, const Word& key, const Word& value) {
    // The dereference holds because pair() sends only `leading` rows here, and read_number() gives
    // those a value whatever the text. That value is already held within the range, so the text is
    // read again to learn whether it was too long.
    reading_.config.wait_time = *read_number(row, value.text);
    if (leading_number(value.text) > row.highest) {
      std::string longest = seconds_text(row.highest);
      found({FindingKind::held, key.begin, value.end, value.begin, &row,
             "kivo: the dwell time " + up_to_nul(value.text) + " in aac.conf is longer than " + longest + " seconds; " +
                 longest + " seconds are used\n"});
    }
    return true;
  }

  // Any value other than "on" turns it off; one that is not "off" either is reported as well.
  bool full_screen(const SettingRow& row, const Word& key, const Word& value) {
    bool on = same_text(value.text, "on");
    reading_.config.full_screen = on;
    if (!on && !same_text(value.text, "off")) ignored(row, key, value);
    return true;
  }

  bool recall(const SettingRow& row, const Word& key, const Word& value) {
    bool recent = same_text(value.text, "recent");
    reading_.config.recall_by_recency = recent;
    if (!recent && !same_text(value.text, "count")) ignored(row, key, value);
    return true;
  }

  bool context(const SettingRow& row, const Word& key, const Word& value) {
    bool on = same_text(value.text, "on");
    reading_.config.words_in_context = on;
    if (!on && !same_text(value.text, "off")) ignored(row, key, value);
    return true;
  }

  bool cue(const SettingRow& row, const Word& key, const Word& value) {
    std::optional<GroupCue> cue;
    for (GroupCue c : {GroupCue::spell, GroupCue::first}) {
      if (same_text(value.text, cue_name(c))) cue = c;
    }
    // An unknown cue falls back to spelling, even after an earlier line that chose first.
    reading_.config.group_settings.cue = cue.value_or(GroupCue::spell);
    if (!cue) ignored(row, key, value);
    return true;
  }

  // The keys and buttons the board takes from the X server; a list that
  // cannot be read takes none.
  bool wiring(const SettingRow& row, const Word& key, const Word& value) {
    // Each line replaces the whole list from an earlier one; nothing is added to it.
    SwitchWiring& w = reading_.config.switch_settings.wiring;
    bool read = true;
    if (row.kind == SettingKind::keys) {
      auto keys = parse_switch_keys(value.text);
      w.keys = keys.value_or(std::vector<std::string>{});
      read = keys.has_value();
    } else {
      auto buttons = parse_switch_buttons(value.text);
      w.buttons = buttons.value_or(std::vector<unsigned>{});
      read = buttons.has_value();
    }
    if (!read) ignored(row, key, value);
    return true;
  }

  // A bad value takes the default, not an earlier value: the file says what
  // it means only where it can be read.
  void number(const SettingRow& row, const Word& key, const Word& value) {
    // The fallback depends on the row's kind, as seconds are kept in milliseconds and other
    // numbers as plain counts. A new numeric setting needs a line below, or its value would be
    // read and reach no field.
    std::optional<int> read = read_number(row, value.text);
    int taken = read.value_or(row.kind == SettingKind::seconds ? default_ms(row.key) : default_whole(row.key));
    Configuration& c = reading_.config;
    if (row.key == "time_groups") c.group_settings.dwell_ms = taken;
    if (row.key == "hold") c.switch_settings.hold_ms = taken;
    if (row.key == "debounce") c.switch_settings.debounce_ms = taken;
    if (row.key == "rest") c.switch_settings.rest_cycles = taken;
    if (row.key == "next") c.next_words = taken;
    if (row.key == "journal_days") c.journal_days = taken;
    if (row.key == "text_size") c.text_points = taken;
    if (!read) ignored(row, key, value);
  }

  // Only reports; the caller has already put the fallback in place.
  void ignored(const SettingRow& row, const Word& key, const Word& value) {
    found({FindingKind::ignored, key.begin, value.end, value.begin, &row,
           value_ignored_text(key.text, value.text, row.expected, row.instead)});
  }

  const FindingSink& found_;
  ConfReading reading_;
};

// The settings' own defaults are the table's.
static_assert(SwitchSettings{}.hold_ms == default_ms("hold") &&
              SwitchSettings{}.debounce_ms == default_ms("debounce") &&
              SwitchSettings{}.rest_cycles == default_whole("rest"));
// A default configuration starts with the struct's values, while a bad value takes the table's. If
// they differed, a bad line and a left-out one would give different settings.
static_assert(GroupSettings{}.dwell_ms == default_ms("time_groups") && GroupSettings{}.cue == GroupCue::spell);
static_assert(default_whole("next") == 0, "Configuration starts without the row of next words");

}  // namespace

// Label keys are matched by their digit alone, so the search by name skips the group rows. The
// pointer leads into setting_table itself, as index_of() needs.
const SettingRow* row_of_key(const std::string& key) {
  if (is_label(key) == 1) {
    auto group = group_of_key(key);
    return group ? &setting_table[first_group_row + *group] : nullptr;
  }
  for (const auto& row : setting_table) {
    if (row.kind != SettingKind::group && same_text(key, row.key)) return &row;
  }
  return nullptr;
}

// With ReadUntil::first_refusal the reading stops at the refusing pair, keeping what came before
// it. With ReadUntil::end the refusal stays in the result and later pairs are still applied. An
// odd word at the end is handled as a key without a value.
ConfReading read_conf(std::string_view text, const Configuration& start, ReadUntil until, const FindingSink& found) {
  Reader reader(start, found);
  std::size_t at = 0;
  while (auto key = read_word(text, at)) {
    auto value = read_word(text, at);
    if (!value) {
      reader.lone_key(*key);
      break;
    }
    if (!reader.pair(*key, *value) && until == ReadUntil::first_refusal) return reader.take();
  }
  // Collisions are looked for after the last pair, since any later label could cause or remove
  // one.
  if (until == ReadUntil::end || reader.result() == conf_ok) reader.cue_collisions();
  return reader.take();
}
