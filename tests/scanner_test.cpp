// The group and letter stages of the scanning thread, one pass at a time,
// against the fake board.
#include <cctype>
#include <string>
#include <vector>

#include "engine/config/config.h"
#include "engine/model/group_announcement.h"
#include "engine/scanning/scan_model.h"
#include "engine/scanning/scanner.h"
#include "engine/scanning/sentence.h"
#include "support/engine_fixture.h"

namespace {

using Runs = std::vector<Argv>;

class Scanning : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    put_fixed_labels();
  }

  // One pass; what it spoke and how many polls its dwell took.
  Runs pass() {
    // The recorder and the poll counter keep adding up over a test, so the first is emptied and
    // the second compared with its value before the pass.
    runner_.runs.clear();
    int before = polls_;
    scanner_.pass();
    last_polls_ = polls_ - before;
    return runner_.runs;
  }

  // Puts the group stage on group g (1..10) about to be offered.
  void at_group(unsigned iter1) {
    scan.group.on_offer = (iter1 + 9) % 10;
    scan.group.highlighted = static_cast<int>(scan.group.on_offer);
    scan.group.move_next = false;
  }

  std::vector<std::string> labels() const {
    return {board_.shown(widget::single_label(0)), board_.shown(widget::single_label(1)),
            board_.shown(widget::single_label(2))};
  }

  // One run per character, in lower case, except that a hash is spoken as done; the function
  // group's cue is not covered here.
  static Runs spelt(const std::string& group) {
    Runs out;
    for (char c : group) {
      out.push_back(
          {"./playit.sh", c == '#' ? std::string("done") : std::string(1, static_cast<char>(std::tolower(c)))});
    }
    return out;
  }

  Scanner scanner_{engine_.parts()};
  int last_polls_ = 0;
};

TEST_F(Scanning, StartOffersTheFirstGroup) {
  Runs runs = pass();
  EXPECT_EQ(board_.red(), (std::vector<WidgetRef>{widget::group(0)}));
  EXPECT_EQ(runs, (Runs{{"./playit.sh", "a"}, {"./playit.sh", "b"}, {"./playit.sh", "c"}}));
  EXPECT_EQ(labels(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(last_polls_, 10);
  EXPECT_EQ(scan.stage, Stage::groups);
  EXPECT_TRUE(scan.group.move_next);
}

TEST_F(Scanning, AWholeCycleWithoutAPressTakesTwoPassesAGroup) {
  const std::vector<std::vector<std::string>> expected_labels = {
      {"A", "B", "C"}, {"D", "E", "F"}, {"G", "H", "I"}, {"J", "K", "L"}, {"M", "N", "O"},
      {"P", "Q", "R"}, {"S", "T", "U"}, {"V", "W", "X"}, {"Y", "Z", "#"}, {" TEMP", "UNDO", "     "}};
  for (int p = 0; p < 22; ++p) {
    SCOPED_TRACE("pass " + std::to_string(p + 1));
    Runs runs = pass();
    EXPECT_EQ(scan.stage, Stage::groups);
    EXPECT_EQ(scan.letter, LetterItem::first);
    if (p % 2 == 0) {
      int g = (p / 2) % 10;
      EXPECT_EQ(board_.red(), (std::vector<WidgetRef>{widget::group(g)}));
      EXPECT_EQ(scan.group.highlighted, g);
      EXPECT_EQ(static_cast<int>(scan.group.on_offer), g);
      EXPECT_EQ(labels(), expected_labels[g]);
      EXPECT_EQ(last_polls_, 10);
      if (g == 9) {
        // The tenth group is announced as a whole, never spelt.
        EXPECT_EQ(runs, (Runs{{"./playit.sh", "tem,plate"}}));
      } else {
        EXPECT_EQ(runs, spelt(label[g]));
      }
    } else {
      EXPECT_TRUE(board_.red().empty());
      EXPECT_TRUE(runs.empty());
      EXPECT_EQ(last_polls_, 0);
    }
  }
}

TEST_F(Scanning, AGroupIsAnnouncedByWhatItHoldsWhereverItIs) {
  struct Case {
    unsigned place;
    std::string group;
    Runs spoken;
  };
  const Runs cue = {{"./playit.sh", "tem,plate"}};
  // Only the leading parts of 123 get the cue: 123, 12 and 1. Another order (213), another start
  // (3), an extra character (1234) or a letter among them (12X) is spelled, and the place in the
  // list makes no difference.
  const Case cases[] = {
      {10, "123", cue},
      {2, "123", cue},
      {1, "12", cue},
      {5, "1", cue},
      {10, "XYZ", spelt("XYZ")},
      {10, "RX#", spelt("RX#")},
      {2, "12X", spelt("12X")},
      {10, "K2Q", spelt("K2Q")},
      {9, "213", spelt("213")},
      {10, "3", spelt("3")},
      {4, "1234", spelt("1234")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group + " in place " + std::to_string(c.place));
    label = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"};
    label[c.place - 1] = c.group;
    // The previous row's pass left the half-step at 1, so without this the next pass would advance
    // in silence.
    at_group(c.place);
    EXPECT_EQ(pass(), c.spoken);
  }
}

// Under cue first a group of letters says only its first character, as the
// letter row says it; the function group keeps its cue, a group that mixes
// letters and function items is spelled, and groups that would begin alike
// are spelled so that each still sounds like itself alone.
TEST_F(Scanning, CueFirstAnnouncesAGroupOfLettersByItsFirstCharacter) {
  struct Case {
    const char* what;
    GroupCue cue;
    Groups groups;
    std::array<Runs, 10> spoken;
  };
  const Runs cue = {{"./playit.sh", "tem,plate"}};
  auto one = [](const char* arg) { return Runs{{"./playit.sh", arg}}; };
  const Groups alphabetical = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"};
  // In the third row 12 still has the cue although it stands second, while K2Q and MY3 mix letters
  // with codes and are spelled in full. In the fourth, ABC, AXY and A share their first letter, so
  // all three are spelled; GHI and the other letter groups have a first letter of their own.
  const Case cases[] = {
      {"cue spell is as before",
       GroupCue::spell,
       alphabetical,
       {spelt("ABC"), spelt("DEF"), spelt("GHI"), spelt("JKL"), spelt("MNO"), spelt("PQR"), spelt("STU"), spelt("VWX"),
        spelt("YZ#"), cue}},
      {"the built-in groups",
       GroupCue::first,
       alphabetical,
       {one("a"), one("d"), one("g"), one("j"), one("m"), one("p"), one("s"), one("v"), one("y"), cue}},
      {"function group elsewhere, a mixed group, a hash first and a group of one",
       GroupCue::first,
       {"IOE", "12", "#QZ", "K2Q", "TUV", "MY3", "S", "CB", "WX", "ADH"},
       {one("i"), cue, one("done"), spelt("K2Q"), one("t"), spelt("MY3"), one("s"), one("c"), one("w"), one("a")}},
      {"groups that begin alike are spelled, the others not",
       GroupCue::first,
       {"ABC", "AXY", "GHI", "A", "MNO", "PQR", "STU", "VWX", "YZ#", "123"},
       {spelt("ABC"), spelt("AXY"), one("g"), spelt("A"), one("m"), one("p"), one("s"), one("v"), one("y"), cue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    label = c.groups;
    group_settings.cue = c.cue;
    for (unsigned g = 1; g <= 10; ++g) {
      SCOPED_TRACE("group " + std::to_string(g));
      at_group(g);
      Runs runs = pass();
      EXPECT_EQ(runs, c.spoken[g - 1]);
      // What the simulated person is told a group says is what the board says.
      Runs told;
      for (const auto& run : group_announcement(label, g - 1, c.cue)) told.push_back({"./playit.sh", run});
      EXPECT_EQ(runs, told);
    }
  }
}

// A letter is heard alike as the cue of its group and in the letter row.
TEST_F(Scanning, TheFirstCharacterSoundsAsInTheLetterRow) {
  label = {"A#C", "#EF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ", "123"};
  group_settings.cue = GroupCue::first;
  for (unsigned g = 1; g <= 9; ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    scan.stage = Stage::groups;
    at_group(g);
    press();
    Runs announced = pass();
    ASSERT_EQ(scan.stage, Stage::letters);
    Runs first_letter = pass();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(first_letter, announced);
  }
}

// The letter row says each character as the group shows and spells it: a
// capital letter as its lower-case letter, a digit or a sign as itself; under
// cue first the group says its first character the same way, so that groups
// whose first characters sound alike (456 and TUV do not) are told apart.
TEST_F(Scanning, TheLetterRowSaysEachCharacterAsTheGroupShowsIt) {
  struct Case {
    std::string group;
    std::vector<std::string> letters;  // as the letter row says them
    std::string cue;                   // its cue under cue first
  };
  const Case cases[] = {
      {"ABC", {"a", "b", "c"}, "a"}, {"Z#", {"z", "done", ""}, "z"}, {"456", {"4", "5", "6"}, "4"},
      {".,?", {".", ",", "?"}, "."}, {"!':;", {"!", "'", ":"}, "!"}, {"A1B", {"a", "1", "b"}, "a"},
      {"789", {"7", "8", "9"}, "7"}, {"0Q", {"0", "q", ""}, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    label = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"};
    label[0] = c.group;
    group_settings.cue = GroupCue::spell;
    scan.stage = Stage::groups;
    at_group(1);
    press();
    Runs spelled = pass();
    ASSERT_EQ(scan.stage, Stage::letters);
    std::vector<std::string> said;
    for (std::size_t i = 0; i < c.letters.size(); ++i) {
      Runs letter = pass();
      ASSERT_EQ(letter.size(), 1u);
      said.push_back(letter[0].size() > 1 ? letter[0][1] : "");
      // Each letter sounds as it does when its group is spelled out.
      if (i < c.group.size()) {
        EXPECT_EQ(letter[0], spelled.at(i));
      }
    }
    EXPECT_EQ(said, c.letters);

    group_settings.cue = GroupCue::first;
    scan.stage = Stage::groups;
    at_group(1);
    EXPECT_EQ(pass(), (Runs{{"./playit.sh", c.cue}})) << "under cue first";
  }
}

TEST_F(Scanning, UnderCueFirstDigitsAndLettersThatSoundApartDoNotCollide) {
  label = {"456", "TUV", "GHI", "JKL", "MNO", "PQR", "ABC", "VWX", "YZ#", "123"};
  EXPECT_FALSE(first_cue_collides(label, 0));
  EXPECT_EQ(group_announcement(label, 0, GroupCue::first), (std::vector<std::string>{"4"}));
  EXPECT_EQ(group_announcement(label, 1, GroupCue::first), (std::vector<std::string>{"t"}));
  label[6] = "4AB";
  EXPECT_TRUE(first_cue_collides(label, 0)) << "both begin with 4";
  EXPECT_EQ(group_announcement(label, 0, GroupCue::first), (std::vector<std::string>{"4", "5", "6"}));
}

// The groups wait their own dwell where one is set; the letter row, the
// prediction row and DONE/ERASE wait that of `time`.
TEST_F(Scanning, EachStageWaitsItsOwnDwell) {
  struct Row {
    const char* what;
    int time_ms, groups_ms;
    int group_polls, other_polls;
  };
  const Row rows[] = {
      {"unset", 1500, 0, 15, 15},
      {"shorter groups", 2000, 1200, 12, 20},
      {"longer groups, cut to whole polls", 1000, 2550, 25, 10},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    wait_time = r.time_ms;
    group_settings.dwell_ms = r.groups_ms;
    at_group(1);
    scan.stage = Stage::groups;
    pass();
    EXPECT_EQ(last_polls_, r.group_polls) << "a group";
    pass();
    EXPECT_EQ(last_polls_, 0) << "the half-step that moves on";
    scan.stage = Stage::letters;
    scan.letter = LetterItem::first;
    pass();
    EXPECT_EQ(last_polls_, r.other_polls) << "a letter";
    scan.stage = Stage::done_erase;
    scan.resume_stage = Stage::letters;
    pass();
    EXPECT_EQ(last_polls_, 2 * r.other_polls) << "DONE and ERASE";
  }
}

TEST_F(Scanning, CodeLabelsDependOnTheirPosition) {
  struct Case {
    std::string group;
    std::vector<std::string> labels;
  };
  // A digit turns into its function label only in its own place: 1 first, 2 second, 3 third. So
  // 321 keeps UNDO in the middle and shows 3 and 1 as they are, and 231 shows no function at all.
  // Characters beyond the third have no button, and missing ones leave an empty label.
  const Case cases[] = {
      {"123", {" TEMP", "UNDO", "     "}},
      {"321", {"3", "UNDO", "1"}},
      {"231", {"2", "3", "1"}},
      {"A1B", {"A", "1", "B"}},
      {"12", {" TEMP", "UNDO", ""}},
      {"ABCDE", {"A", "B", "C"}},
      {"A", {"A", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    label[0] = c.group;
    at_group(1);
    pass();
    EXPECT_EQ(labels(), c.labels);
  }
}

TEST_F(Scanning, GroupOfTwoLeavesTheThirdLetterEmptyYetOffersIt) {
  label[3] = "JK";
  at_group(4);
  press();
  EXPECT_EQ(pass(), spelt("JK"));
  EXPECT_EQ(labels(), (std::vector<std::string>{"J", "K", ""}));
  ASSERT_EQ(scan.stage, Stage::letters);

  pass();
  pass();
  Runs third = pass();
  EXPECT_EQ(board_.red(), (std::vector<WidgetRef>{widget::single(2)}));
  // An empty label is spoken as a run without any argument.
  EXPECT_EQ(third, (Runs{{"./playit.sh"}}));
  EXPECT_EQ(last_polls_, 10);
  EXPECT_EQ(pass(), (Runs{{"./playit.sh", "back"}}));
}

TEST_F(Scanning, LetterRowBackResumesTwoGroupsBeforeTheChosenOne) {
  struct Case {
    unsigned iter1;  // while the chosen group is on offer
    int resumes_at;  // group button offered next
  };
  const Case cases[] = {
      {1, 8},   // first group: the ninth follows
      {2, 9},   // second: the tenth
      {6, 3},   // sixth: the fourth
      {10, 7},  // tenth: the eighth
      {11, 8},  // first group of the second round
      {12, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("iter1 " + std::to_string(c.iter1));
    scan = ScanModel{};
    at_group(c.iter1);
    press();
    pass();
    ASSERT_EQ(scan.stage, Stage::letters);
    pass();
    pass();
    pass();
    press();
    EXPECT_EQ(pass(), (Runs{{"./playit.sh", "back"}}));
    ASSERT_EQ(scan.stage, Stage::groups);
    EXPECT_TRUE(scan.letter_back_chosen);

    EXPECT_TRUE(pass().empty());  // the step back and the advance
    EXPECT_FALSE(scan.letter_back_chosen);
    Runs runs = pass();
    EXPECT_EQ(board_.red(), (std::vector<WidgetRef>{widget::group(c.resumes_at)}));
    Runs expected = c.resumes_at == 9 ? Runs{{"./playit.sh", "tem,plate"}} : spelt(label[c.resumes_at]);
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(scan.group.highlighted, c.resumes_at);
  }
}

TEST_F(Scanning, LettersWithoutAPressGoThroughBackThenDoneAndEraseThenBack) {
  press();
  pass();  // the first group, chosen
  ASSERT_EQ(scan.stage, Stage::letters);

  struct Step {
    const char* name;
    Stage scan_mode_before;
    Runs spoken;
    std::vector<WidgetRef> red_after;
    Stage scan_mode_after;
  };
  const Step steps[] = {
      {"letter 1", Stage::letters, {{"./playit.sh", "a"}}, {widget::single(0)}, Stage::letters},
      {"letter 2", Stage::letters, {{"./playit.sh", "b"}}, {widget::single(1)}, Stage::letters},
      {"letter 3", Stage::letters, {{"./playit.sh", "c"}}, {widget::single(2)}, Stage::letters},
      {"BACK", Stage::letters, {{"./playit.sh", "back"}}, {widget::single(3)}, Stage::done_erase},
      {"DONE and ERASE", Stage::done_erase, {{"./playit.sh", "done"}, {"./playit.sh", "erase"}}, {}, Stage::letters},
      {"letter 1 again", Stage::letters, {{"./playit.sh", "a"}}, {widget::single(0)}, Stage::letters},
      {"letter 2 again", Stage::letters, {{"./playit.sh", "b"}}, {widget::single(1)}, Stage::letters},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(scan.stage, s.scan_mode_before);
    EXPECT_EQ(pass(), s.spoken);
    EXPECT_EQ(board_.red(), s.red_after);
    EXPECT_EQ(scan.stage, s.scan_mode_after);
    for (int g = 0; g < 10; ++g) EXPECT_EQ(board_.colour(widget::group(g)), Colour::gray);
  }
  // Stage 4 handed back to the letters as coming from them.
  EXPECT_EQ(scan.resume_stage, Stage::groups);
  EXPECT_EQ(sentence.current_index, 0);
}

TEST_F(Scanning, LetterPassPreparesTheFirstPredictionPass) {
  at_group(1);
  press();
  pass();
  scan.row.query_due = false;
  scan.row.length = 3;
  scan.row.go_to(9);
  pass();
  EXPECT_TRUE(scan.row.query_due);
  EXPECT_EQ(scan.row.on_offer, RowItem::prefix);
  EXPECT_EQ(scan.row.length, 7u);
  EXPECT_EQ(scan.letter, LetterItem::second);
}

TEST_F(Scanning, APressDuringASecondHalfStepSelectsTheNextGroup) {
  pass();  // the first group, no press
  press();
  EXPECT_TRUE(pass().empty());
  EXPECT_EQ(scan.stage, Stage::groups) << "the advance does not consume the press";
  EXPECT_EQ(pass(), spelt("DEF"));
  EXPECT_EQ(last_polls_, 1);
  EXPECT_EQ(scan.stage, Stage::letters);
  EXPECT_EQ(labels(), (std::vector<std::string>{"D", "E", "F"}));
}

TEST_F(Scanning, APressLateInTheDwellSelectsTheGroupStillOnOffer) {
  press_at_poll = [](int poll) { return poll == 10; };
  pass();
  EXPECT_EQ(last_polls_, 10);
  EXPECT_EQ(scan.stage, Stage::letters);
  EXPECT_EQ(labels(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Scanning, APressWhileAnItemIsSpokenSelectsThatItem) {
  // During the spelling of the second group.
  press_when("./playit.sh", "e");
  pass();
  EXPECT_TRUE(pass().empty());
  EXPECT_EQ(scan.stage, Stage::groups);
  pass();
  EXPECT_EQ(last_polls_, 1);
  ASSERT_EQ(scan.stage, Stage::letters);
  EXPECT_EQ(labels(), (std::vector<std::string>{"D", "E", "F"}));

  // During the second letter of that group.
  press_when("./playit.sh", "e");
  pass();
  EXPECT_EQ(scan.stage, Stage::letters);
  pass();
  EXPECT_EQ(last_polls_, 1);
  EXPECT_EQ(scan.chosen.label, "E");
  EXPECT_EQ(scan.stage, Stage::prediction_row);
}

TEST_F(Scanning, TwoPressesBeforeAPollSelectOneItemOnly) {
  press();
  press();
  pass();
  ASSERT_EQ(scan.stage, Stage::letters);
  pass();
  EXPECT_EQ(last_polls_, 10) << "the second press was not kept for the next item";
  EXPECT_EQ(scan.stage, Stage::letters);
}

}  // namespace
