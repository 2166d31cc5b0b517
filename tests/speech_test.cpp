// Speech output against real scripts in the working directory: the scripts
// record how they were called, so what reaches them is checked as the
// programs themselves see it.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/speech/speech.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// One run as the script saw it: its $0 and its arguments. The defaulted comparison takes in the
// number of arguments, so a run with one empty argument is not equal to a run with none.
struct Call {
  std::string script;
  std::vector<std::string> args;
  bool operator==(const Call&) const = default;
};

// Lets a failed comparison print the runs. The count keeps apart what would look alike: "(0)" is a
// run without argument, "(1) []" a run with an empty one.
std::ostream& operator<<(std::ostream& out, const Call& c) {
  out << c.script << " (" << c.args.size() << ")";
  for (const auto& a : c.args) out << " [" << a << "]";
  return out;
}

// Called without a value, this stands for a run that has no argument at all, not for one with an
// empty argument.
Call playit(std::vector<std::string> args = {}) { return {"./playit.sh", std::move(args)}; }
Call doneit(std::vector<std::string> args = {}) { return {"./doneit.sh", std::move(args)}; }

// Each run appends its name, its number of arguments and every argument,
// each ended by a NUL, so blanks, newlines and quotes survive intact.
constexpr const char* recorder =
    "#!/bin/sh\n"
    "{ printf '%s\\0%s\\0' \"$0\" \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } >> calls.rec\n";

class Speech : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Without this the runner would only note each run and return 0, no script would start and
    // calls.rec would stay empty.
    runner_.pass_through = true;
    install("playit.sh", recorder, 0755);
    install("doneit.sh", recorder, 0755);
  }

  // The mode is set after writing, because a newly created file has no execute permission; the
  // broken-script cases also use this to take that permission away.
  void install(const std::string& name, const std::string& content, mode_t mode) {
    write(workdir_ / name, content);
    ASSERT_EQ(chmod((workdir_ / name).c_str(), mode), 0);
  }

  // Every run of a script so far, as the script saw it.
  std::vector<Call> calls() const {
    // A missing calls.rec reads as an empty text, so "no script ran" comes out as an empty list.
    std::string raw = read(workdir_ / "calls.rec");
    std::vector<std::string> tokens;
    std::size_t start = 0;
    // Leaves start just past the last NUL. That equals the size of the file only when its last
    // argument was ended properly, which is what the check after the loop relies on.
    for (std::size_t end; (end = raw.find('\0', start)) != std::string::npos; start = end + 1) {
      tokens.push_back(raw.substr(start, end - start));
    }
    EXPECT_EQ(start, raw.size()) << "a record was cut short";
    std::vector<Call> out;
    // Walks records of varying length: the tokens "./playit.sh", "2", "a", "b" make one call and
    // move i from 0 to 4, while a run without argument takes up just two tokens.
    for (std::size_t i = 0; i + 1 < tokens.size();) {
      Call c{tokens[i], {}};
      std::size_t n = std::stoul(tokens[i + 1]);
      i += 2;
      // The second bound stops at the end of the tokens when a record promises more arguments than
      // it has; the shorter call then fails the comparison.
      for (std::size_t k = 0; k < n && i < tokens.size(); ++k) c.args.push_back(tokens[i++]);
      out.push_back(std::move(c));
    }
    return out;
  }
};

enum class Op { spell, read, sentence };

struct SpokenForm {
  const char* name;
  Op op;
  std::string text;
  std::vector<Call> expected;
};

// Spelling starts one run a character and none for an empty group, while reading starts a single
// run even for an empty text. A sentence is read a word at a time, so blanks alone start nothing.
TEST_F(Speech, SpokenFormsAsTheScriptReceivesThem) {
  // Literals such as "\x01" "AB" are split because A and B are hex digits and would otherwise join
  // the escape. Texts with a NUL inside give their length, or the string would end at the NUL
  // before the engine saw it.
  const SpokenForm cases[] = {
      {"group YZ#", Op::spell, "YZ#", {playit({"y"}), playit({"z"}), playit({"done"})}},
      {"group ABC", Op::spell, "ABC", {playit({"a"}), playit({"b"}), playit({"c"})}},
      {"control code 1 first",
       Op::spell,
       "\x01"
       "AB",
       {playit({"template"})}},
      {"control code 2 alone", Op::spell, "\x02", {playit({"template"})}},
      {"control code 3 first", Op::spell, "\x03XYZ", {playit({"template"})}},
      {"digits are not control codes", Op::spell, "123", {playit({"1"}), playit({"2"}), playit({"3"})}},
      {"a control code later on is dropped", Op::spell, "A\x02", {playit({"a"}), playit()}},
      {"a control code alone leaves no argument", Op::spell, "\x1f", {playit()}},
      {"empty group", Op::spell, "", {}},
      {"'#' read", Op::read, "#", {playit({"done"})}},
      {"'#' anywhere makes done", Op::read, "AB#C", {playit({"done"})}},
      {"a letter", Op::read, "A", {playit({"a"})}},
      {"BACK", Op::read, "BACK", {playit({"back"})}},
      {"MORE", Op::read, "MORE", {playit({"more"})}},
      {"DONE", Op::read, "DONE", {playit({"done"})}},
      {"ERASE", Op::read, "ERASE", {playit({"erase"})}},
      {"UNDO", Op::read, "UNDO", {playit({"undo"})}},
      {" TEMP", Op::read, " TEMP", {playit({"-temp"})}},
      {"one blank", Op::read, " ", {playit({"-"})}},
      {"five blanks", Op::read, "     ", {playit({"-----"})}},
      {"a recalled sentence", Op::read, "I WANT WATER", {playit({"i-want-water"})}},
      {"the finished sentence", Op::read, "I WANT WATER ", {playit({"i-want-water-"})}},
      {"a dash stays", Op::read, "X-RAY", {playit({"x-ray"})}},
      {"empty text: no argument at all", Op::read, "", {playit()}},
      {"a digit is said as itself", Op::read, "1", {playit({"1"})}},
      {"digits as themselves, letters lower case", Op::read, "4 X5", {playit({"4-x5"})}},
      {"signs as themselves", Op::read, ".,?!':;", {playit({".,?!':;"})}},
      {"a small letter stays as it is", Op::read, "a", {playit({"a"})}},
      {"a sign past Z stays", Op::read, "A_B", {playit({"a_b"})}},
      {"the bytes of a character past ASCII stay whole", Op::read, "CAF\xC3\x89", {playit({"caf\xC3\x89"})}},
      {"a control code is dropped",
       Op::read,
       "A\x7F"
       "B",
       {playit({"ab"})}},
      {"the finished sentence with digits and signs", Op::read, "I AM 45 . ", {playit({"i-am-45-.-"})}},
      {"digits spelled", Op::spell, "456", {playit({"4"}), playit({"5"}), playit({"6"})}},
      {"signs spelled", Op::spell, ".,?", {playit({"."}), playit({","}), playit({"?"})}},
      {"a NUL ends the text read", Op::read, std::string("AB\0CD", 5), {playit({"ab"})}},
      {"a NUL ends the group", Op::spell, std::string("A\0B", 3), {playit({"a"})}},
      {"sentence word by word", Op::sentence, "  I  WANT ", {playit({"i"}), playit({"want"})}},
      {"sentence of blanks", Op::sentence, "   ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder appends, so the file of the case before has to go; removing one that does not
    // exist is no error.
    fs::remove(workdir_ / "calls.rec");
    switch (c.op) {
      case Op::spell: spell_out(c.text); break;
      case Op::read: read_out(c.text); break;
      case Op::sentence: read_sentence(c.text); break;
    }
    EXPECT_EQ(calls(), c.expected);
  }
}

TEST_F(Speech, ReadOutLeavesItsTextAlone) {
  const std::string text = "I WANT";
  read_out(text);
  EXPECT_EQ(text, "I WANT");
}

// Of 250 letters 199 arrive, in one run: the rest is dropped, not spoken by a second run.
TEST_F(Speech, ReadOutCutsAVeryLongTextToItsWorkingWidth) {
  read_out(std::string(250, 'A'));
  EXPECT_EQ(calls(), (std::vector<Call>{playit({std::string(199, 'a')})}));
}

using SpeechInEachBuild = InEachBuild<Speech>;

// The first read_out uses the flag up, so the second text goes to playit.sh again. The flag is
// cleared in the stereo_shift build as well, although it does not change the script there.
TEST_P(SpeechInEachBuild, FinishedSentenceFlagSendsExactlyOneRunToTheDoneScript) {
  send_next_to_finished_sentence_script(true);
  read_out("I WANT WATER ");
  EXPECT_FALSE(finished_sentence_next());
  read_out("A");
  EXPECT_FALSE(finished_sentence_next());
  if (stereo_shift()) {
    // This build speaks everything through playit.sh.
    EXPECT_EQ(calls(), (std::vector<Call>{playit({"i-want-water-"}), playit({"a"})}));
  } else {
    EXPECT_EQ(calls(), (std::vector<Call>{doneit({"i-want-water-"}), playit({"a"})}));
  }
}

// An empty text still counts as the next utterance: it uses up the flag and starts one run.
TEST_P(SpeechInEachBuild, FinishedSentenceFlagWithAnEmptyTextRunsTheDoneScriptWithoutArgument) {
  send_next_to_finished_sentence_script(true);
  read_out("");
  EXPECT_FALSE(finished_sentence_next());
  EXPECT_EQ(calls(), (std::vector<Call>{stereo_shift() ? playit() : doneit()}));
}

// The flag waits for read_out: both letters go to playit.sh and it is still set afterwards.
TEST_F(Speech, SpellingDoesNotTouchTheFinishedSentenceFlag) {
  send_next_to_finished_sentence_script(true);
  spell_out("AB");
  EXPECT_TRUE(finished_sentence_next());
  EXPECT_EQ(calls(), (std::vector<Call>{playit({"a"}), playit({"b"})}));
}

// No shell ever sees a spoken value: what would be quoting, substitution or a
// command separator to a shell arrives as one argument, and nothing runs.
TEST_F(Speech, EveryValueArrivesAsOneArgumentAndIsNeverExecuted) {
  struct Case {
    const char* name;
    std::string text;     // given to read_out; its capital letters are said lower case
    std::string arrives;  // what the script must see
  };
  const Case cases[] = {
      {"redirection", ">PWNEDA", ">pwneda"},           {"command substitution", "$(>PWNEDB)", "$(>pwnedb)"},
      {"command separator", "A;>PWNEDC", "a;>pwnedc"}, {"back quotes", "`>PWNEDD`", "`>pwnedd`"},
      {"unbalanced quotes", "\"'\"", "\"'\""},         {"pipe and ampersand", "|&>PWNEDE", "|&>pwnede"},
      {"a newline inside is dropped", "A\nB", "ab"},   {"a glob", "*", "*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(workdir_ / "calls.rec");
    read_out(c.text);
    EXPECT_EQ(calls(), (std::vector<Call>{playit({c.arrives})}));
  }
  // Characters spelt one by one reach the script unchanged.
  fs::remove(workdir_ / "calls.rec");
  // Four characters give four runs, each with a single argument, even where the character is a
  // quote.
  spell_out("$;'\"");
  EXPECT_EQ(calls(), (std::vector<Call>{playit({"$"}), playit({";"}), playit({"'"}), playit({"\""})}));

  // A shell that acted on one of the redirections would have left an empty file here. The search
  // is for small letters because read_out had lowered the name before the script got it: ">PWNEDA"
  // would make "pwneda".
  for (const auto& entry : fs::directory_iterator(workdir_)) {
    EXPECT_EQ(entry.path().filename().string().find("pwned"), std::string::npos) << entry.path();
  }
}

TEST_P(SpeechInEachBuild, ABrokenScriptIsIgnoredAndTheCallReturnsPromptly) {
  struct Case {
    const char* name;
    std::function<void()> break_it;
  };
  // Some of these keep the program from starting, and one starts and ends with status 3. The
  // speech calls must treat them all alike.
  const Case cases[] = {
      {"missing", [&] { fs::remove(workdir_ / "playit.sh"); }},
      {"not executable", [&] { install("playit.sh", "#!/bin/sh\ntouch ran\n", 0644); }},
      {"a folder",
       [&] {
         fs::remove(workdir_ / "playit.sh");
         fs::create_directory(workdir_ / "playit.sh");
       }},
      {"failing", [&] { install("playit.sh", "#!/bin/sh\nexit 3\n", 0755); }},
      {"not a program",
       [&] {
         // The mode allows execution, so it is the content that cannot be run. The literal is
         // split because the E of "ELF" is a hex digit and would become part of the escape.
         install("playit.sh",
                 "\x7f"
                 "ELF garbage",
                 0755);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the path whether the last case left a file or a folder there, since install could not
    // write a file over a folder.
    fs::remove_all(workdir_ / "playit.sh");
    c.break_it();
    // Attempts are counted from the runner's own list, which is filled before a program is
    // started; calls.rec would show nothing for a script that cannot run.
    runner_.runs.clear();
    auto started = std::chrono::steady_clock::now();
    spell_out("AB");
    read_out("WATER");
    read_out("");
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(20));
    // Each utterance was still attempted once, in order.
    EXPECT_EQ(runner_.spoken_by("./playit.sh"), (std::vector<std::string>{"a", "b", "water", ""}));
    // The script without execute permission would create this file, so its absence shows that it
    // was not handed to a shell instead.
    EXPECT_FALSE(fs::exists(workdir_ / "ran"));
  }
  // The finished-sentence script is independent of a broken playit.sh.
  fs::remove(workdir_ / "calls.rec");
  send_next_to_finished_sentence_script(true);
  read_out("HI ");
  // playit.sh is still the broken one of the last case, so a build that speaks everything through
  // it has no record to compare.
  if (!stereo_shift()) {
    EXPECT_EQ(calls(), (std::vector<Call>{doneit({"hi-"})}));
  }
}

// Runs every SpeechInEachBuild test once for each build profile, with the profile's name in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Builds, SpeechInEachBuild, every_build(), build_name);

TEST_F(Speech, SpeechWaitsForTheScriptToEnd) {
  // The pause makes an early return visible: had spell_out not waited, order.txt would be missing
  // or short when it is read.
  install("playit.sh", "#!/bin/sh\nsleep 0.05\necho \"$1\" >> order.txt\n", 0755);
  spell_out("AB");
  // Both runs had ended, one after the other, before spell_out returned.
  EXPECT_EQ(read(workdir_ / "order.txt"), "a\nb\n");
}

}  // namespace
