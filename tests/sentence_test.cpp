// The sentence buffer on real files: entries, the shown text, its limits, and
// the log and personal dictionary brought up to date after every change.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/logs/usage_log.h"
#include "engine/scanning/scan_model.h"
#include "engine/scanning/sentence.h"
#include "support/engine_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// The tests drive enter_into_sentence_box() through its two inputs, scan.erase_chosen and
// sentence.text_to_add, and read the outcome from the entries, the sentence field and the files on
// disk.
class Sentence : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // As the sentence field is made at board start.
    show(widget::sentence, " ");
  }

  // The erase flag decides between adding and erasing, so it is cleared before the call.
  void add(const std::string& text) {
    scan.erase_chosen = false;
    sentence.text_to_add = text;
    enter_into_sentence_box();
  }

  // The flag is put back afterwards because the function leaves it set. The text of the last add()
  // is still in text_to_add and must have no effect here.
  void erase() {
    scan.erase_chosen = true;
    enter_into_sentence_box();
    scan.erase_chosen = false;
  }

  std::string shown() const { return board_.shown(widget::sentence); }

  // Copies the slots below current_index; expect_tail_empty() looks after the rest.
  Texts entries() const { return Texts(sentence.entries.begin(), sentence.entries.begin() + sentence.current_index); }

  // Every slot from current_index on is empty.
  void expect_tail_empty() const {
    for (std::size_t i = static_cast<std::size_t>(sentence.current_index); i < max_entries; ++i) {
      EXPECT_EQ(sentence.entries[i], "") << "slot " << i;
    }
  }

  std::string dict() const { return read(log_dir() / "dict.txt"); }
};

TEST_F(Sentence, AddsAndErasesEntries) {
  struct Step {
    const char* name;
    bool erase;
    std::string text;
    std::string shown;
    Texts entries;
  };
  // The steps build on one sentence, so their order matters. A recalled sentence is a single entry
  // and one erase removes it whole. An empty entry counts but shows nothing, so erasing it leaves
  // the field as it was. Five blanks show as six, with the blank that follows an entry.
  const Step steps[] = {
      {"add I", false, "I", "I ", {"I"}},
      {"add WANT", false, "WANT", "I WANT ", {"I", "WANT"}},
      {"add WATER", false, "WATER", "I WANT WATER ", {"I", "WANT", "WATER"}},
      {"erase", true, "", "I WANT ", {"I", "WANT"}},
      {"add a recalled sentence", false, "SOME WATER", "I WANT SOME WATER ", {"I", "WANT", "SOME WATER"}},
      {"add an empty entry", false, "", "I WANT SOME WATER ", {"I", "WANT", "SOME WATER", ""}},
      {"erase the empty entry", true, "", "I WANT SOME WATER ", {"I", "WANT", "SOME WATER"}},
      {"add a dash word", false, "X-RAY", "I WANT SOME WATER X-RAY ", {"I", "WANT", "SOME WATER", "X-RAY"}},
      {"erase", true, "", "I WANT SOME WATER ", {"I", "WANT", "SOME WATER"}},
      {"erase", true, "", "I WANT ", {"I", "WANT"}},
      {"erase", true, "", "I ", {"I"}},
      {"erase", true, "", "", {}},
      {"erase on an empty sentence", true, "", "", {}},
      {"add the label of blanks", false, "     ", "      ", {"     "}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.erase) {
      erase();
    } else {
      add(s.text);
    }
    EXPECT_EQ(shown(), s.shown);
    EXPECT_EQ(entries(), s.entries);
    EXPECT_EQ(sentence.current_index, static_cast<int>(s.entries.size()));
    expect_tail_empty();
  }
}

// Here the field still holds its first blank; in the steps above it was already empty when erase
// met an empty sentence.
TEST_F(Sentence, EraseOnAnEmptySentenceEmptiesTheStartField) {
  erase();
  EXPECT_EQ(sentence.current_index, 0);
  EXPECT_EQ(shown(), "");
}

TEST_F(Sentence, SpeltLettersAreEntriesOfTheirOwn) {
  add("H");
  add("I");
  EXPECT_EQ(shown(), "H I ");
  EXPECT_EQ(sentence.current_index, 2);
}

// Neither adding nor erasing resets the flag or the text, so the caller has to set both for its
// next change.
TEST_F(Sentence, LeavesItsInputsAlone) {
  add("WATER");
  EXPECT_EQ(sentence.text_to_add, "WATER");
  EXPECT_FALSE(scan.erase_chosen);
  scan.erase_chosen = true;
  enter_into_sentence_box();
  EXPECT_TRUE(scan.erase_chosen);
  EXPECT_EQ(sentence.text_to_add, "WATER");
}

// Thirty entries of "A" show as 30 times "A ", 60 characters. An entry beyond them is refused and
// the sign put before the unchanged text.
TEST_F(Sentence, AThirtyFirstEntryIsRefused) {
  for (int i = 0; i < 30; ++i) add("A");
  ASSERT_EQ(sentence.current_index, 30);
  std::string full = shown();
  EXPECT_EQ(full.size(), 60u);
  add("B");
  EXPECT_EQ(sentence.current_index, 30);
  EXPECT_EQ(shown(), std::string(full_sign) + full) << "the sentence as it was, said to be full";
  add("");
  EXPECT_EQ(sentence.current_index, 30) << "not even an empty entry";
  erase();
  EXPECT_EQ(sentence.current_index, 29);
  // One entry less is 58 characters, and the sign is gone again.
  EXPECT_EQ(shown(), full.substr(0, 58));
  add("B");
  EXPECT_EQ(sentence.current_index, 30);
  // The room freed by the erase can be used: the new entry goes into the last slot, index 29.
  EXPECT_EQ(sentence.entries[29], "B");
}

TEST_F(Sentence, ALongEntryIsCutAndTheShownTextStaysWithin299) {
  add(std::string(200, 'A'));
  ASSERT_EQ(sentence.current_index, 1);
  EXPECT_EQ(sentence.entries[0], std::string(154, 'A'));

  // 155 + 144 = 299 characters: still fits.
  add(std::string(143, 'B'));
  ASSERT_EQ(sentence.current_index, 2);
  // The field shows all 299 characters.
  EXPECT_EQ(shown(), std::string(154, 'A') + ' ' + std::string(143, 'B') + ' ');

  // With 299 characters shown, "C" and its blank would make 301.
  add("C");
  EXPECT_EQ(sentence.current_index, 2) << "a 301st character is refused";
  add("");
  EXPECT_EQ(sentence.current_index, 3) << "an empty entry adds no character";
  // Two erases take away the empty entry and the B's, leaving the 155 characters of the first
  // entry.
  erase();
  erase();
  add(std::string(144, 'D'));
  EXPECT_EQ(sentence.current_index, 1) << "155 + 145 = 300 characters do not fit";
  add(std::string(143, 'D'));
  EXPECT_EQ(sentence.current_index, 2);
}

// Every change closes the log so that outside readers see every line written
// before it, and reopens it for the lines that follow.
TEST_F(Sentence, EveryChangeShowsEarlierLogLinesToOutsideReaders) {
  struct Step {
    const char* name;
    bool erase;
    std::string text;
  };
  const Step steps[] = {
      {"add", false, "WATER"},
      {"erase", true, ""},
      {"erase on empty", true, ""},
      {"empty entry", false, ""},
  };
  std::vector<std::string> written;
  int n = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    // The stream must be open before each round, since the test writes to it directly; this also
    // shows that the change before reopened it.
    ASSERT_NE(fp, nullptr);
    // One line through the log writer, one straight into the stream, unflushed.
    std::string logged = "W LOGGED" + std::to_string(n) + " ";
    std::string direct = "W DIRECT" + std::to_string(n) + " ";
    ++n;
    write_log_line("%s\n", logged);
    // May still sit in the stream's buffer, so a reader that opens the file by name can count on
    // it only after a flush or close.
    std::fprintf(fp, "%s\n", direct.c_str());
    written.push_back(logged);
    written.push_back(direct);

    if (s.erase) {
      erase();
    } else {
      add(s.text);
    }

    std::string on_disk = read(log_dir() / "today");
    std::string in_dict = dict();
    // Looks for the lines of earlier rounds too, so a reopening that cut the file short would be
    // found out.
    for (const auto& line : written) {
      EXPECT_NE(on_disk.find(line + "\n"), std::string::npos) << line;
      EXPECT_NE(in_dict.find(line + "\n"), std::string::npos) << line;
    }
  }
  // The stream is open again and appends after what was there.
  ASSERT_NE(fp, nullptr);
  write_log_line("W %s \n", "AFTER");
  std::vector<std::string> lines = log_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "W AFTER ");
  // Four rounds of two lines and the last one make nine: the changes themselves log nothing and
  // repeat nothing.
  EXPECT_EQ(lines.size(), written.size() + 1);
  // No such work files may be left in the working directory after the dictionary is brought up to
  // date.
  EXPECT_FALSE(std::filesystem::exists(workdir_ / "ref1.txt"));
  EXPECT_FALSE(std::filesystem::exists(workdir_ / "ref2.txt"));
}

}  // namespace
