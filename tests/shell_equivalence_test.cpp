// The prediction row and the dictionary update do in the program what shell
// command lines once did through scratch files; a shell-based board, a script
// or a carer may still read those files. Here both run on copies of the same
// working directory and every scratch file must come out byte for byte the
// same. (Where the program deliberately differs, a word the list holds twice
// and a log file that grep would take for binary, the prediction tests say
// what it does instead.) Each case runs in C, C.UTF-8 and the collating
// locales that are installed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/logs/personal_dictionary.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/prediction.h"
#include "reference/shell_reference.h"
#include "support/engine_fixture.h"
#include "support/locales.h"

namespace fs = std::filesystem;

namespace {

const char* const user_dir = "users/tester";
const char* const prediction_files[] = {"res1.txt", "res.txt", "let.txt", "res2.txt", "resNo.txt", "resultAt.txt"};

class ShellEquivalence : public EngineTest {
 protected:
  // Two days of use: words of several counts, both sentence forms, a word the
  // list also holds, and the personal dictionary as it stood yesterday.
  void lay_out(const fs::path& dir, const std::string& today_extra) const {
    fs::path logs = dir / user_dir / "logs";
    fs::create_directories(logs);
    fs::create_directories(dir / "dict");
    write(logs / "19-Dec-2026", "W WATER \nW WANT \nW WATER \nD  I-WANT-WATER\nW SOUP \n");
    write(logs / "20-Dec-2026", "W WATER \nW WAIT \nD  I-WANT-WATER \nD  GO-HOME\nW STOP \n" + today_extra);
    write(logs / "dict.txt", "D  I-WANT-WATER\nW SOUP \nW WANT \nW WATER \n");
    write(dir / "dict" / "A2Zwordslist.txt",
          "SOUP\nSTOP\nSUN\nWAIT\nWALL\nWA-LL\nWATCH\nWATER\nWAX\nWA\xc3\x84\nWa\nWA\xc3\x9f\nZOO\n");
    write(dir / "dict" / "temp.txt", "2DAY\n2MORROW\n");
  }

  std::string file(const fs::path& dir, const std::string& name) const {
    return fs::exists(dir / name) ? read(dir / name) : "(missing)";
  }

  // The locales to run in: byte order and the collating ones installed.
  static std::vector<std::string> locales() {
    std::vector<std::string> all = byte_order_locales();
    std::string missing;
    for (const auto& locale : installed_collating_locales(missing)) all.push_back(locale);
    if (!missing.empty()) std::printf("not installed, not tried: %s (./test.sh generates them)\n", missing.c_str());
    return all;
  }

  void first_page_alike(const std::string& query, const std::string& today_extra);
  void dictionary_alike(const std::string& today_extra, bool empty_dictionary);

  fs::path program_dir() const { return workdir_ / "program"; }
  fs::path shell_dir() const { return workdir_ / "shell"; }
};

// Lines of words and sentences from letters that collating locales order
// apart from their bytes; a fixed seed keeps the case the same on every run.
std::string seeded_lines(std::uint32_t seed, int lines) {
  const char* const characters[] = {"A",        "a",        "E",        "S",        "W",        "Z",
                                    "-",        "'",        ".",        "\xc3\x84", "\xc3\xa4", "\xc3\x89",
                                    "\xc3\xa9", "\xc3\x85", "\xc3\x96", "\xc3\x9f", "\xc3\xa6"};
  std::string text;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < lines; ++i) {
    bool word = next() % 2 == 0;
    text += word ? "W W" : "D  ";
    for (unsigned n = next() % 5 + 1; n > 0; --n) text += characters[next() % std::size(characters)];
    text += word ? " \n" : "\n";
  }
  return text;
}

// `text` without the repeats of a line. Where a collating locale puts two
// different lines level (bytes that are not UTF-8), sort leaves them in the
// order it read them and uniq keeps apart what is not side by side, so the
// shell appends a line twice; the program adds each line once, and the same
// lines.
std::string each_line_once(const std::string& text) {
  std::set<std::string> seen;
  std::string once;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size() - 1;
    std::string line = text.substr(start, end + 1 - start);
    if (seen.insert(line).second) once += line;
    start = end + 1;
  }
  return once;
}

// What collating locales order otherwise than bytes, and bytes that they
// cannot order at all.
const std::string accents =
    "W W\xc3\x84R \nW WAR \nW W\xc3\xa4r \nW WAS \nW WA\xc3\x9f \nW WASS \nW W\xc3\x85 \nD  \xc3\xa9t\xc3\xa9\nD  "
    "ete\n";
const std::string punctuation = "W WA-B \nW WAB \nW WA.B \nW WA'B \nW W-AB \nD  a-b\nD  ab\nD  a'b\nD  -ab\n";
const std::string cases_of_letters = "W WA \nW Wa \nW wA \nW WAA \nW Waa \nD  A\nD  a\nD  B\nD  b\n";
const std::string not_utf8 = "W WA\xff \nW WA\xfe \nW WA\xff \nD  \xff\nD  \xfe\nD  \xc3\n";
const std::string long_lines = "W WA" + std::string(2000, 'A') + "B \nW WA" + std::string(2000, 'A') +
                               "\xc3\x84 \nD  " + std::string(3000, 'a') + "\nD  " + std::string(3000, 'a') + "-\n";

TEST_F(ShellEquivalence, PredictionScratchFilesEqualTheShells) {
  struct Case {
    const char* query;
    std::string today_extra;
  };
  const Case cases[] = {
      {"W", ""},
      {"WA", ""},
      {"WAT", ""},
      {"S", ""},
      {" ", ""},
      {"ZQX", ""},
      {"2", ""},
      {"WA", "W WAX \nW WAX \nW WAX \n"},
      // Texts as frequent as each other, in both rows.
      {" ", "D  B-TIE\nD  A-TIE\nD  a-tie\nD  GO-HOME\nD  \nD  x\ty\nD  \xc3\xa9-TIE\n"},
      {"WA", "W WAB \nW WAA \nW waa \nW WAIT \nW WA\tX \n"},
      {"WA", accents},
      {" ", accents},
      {"W", punctuation},
      {" ", punctuation},
      {"WA", cases_of_letters},
      {" ", cases_of_letters},
      {"WA", long_lines},
      {" ", long_lines},
      {"W", seeded_lines(3, 400)},
      {" ", seeded_lines(5, 400)},
  };
  for (const auto& locale : locales()) {
    LocaleInForce in_force(locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(locale + " query '" + c.query + "' with " + std::to_string(c.today_extra.size()) + " bytes more");
      first_page_alike(c.query, c.today_extra);
    }
  }
}

// The first page of `query` by the program and by the shell, on the same
// folder with `today_extra` added to today's log.
void ShellEquivalence::first_page_alike(const std::string& query, const std::string& today_extra) {
  fs::remove_all(program_dir());
  fs::remove_all(shell_dir());
  lay_out(program_dir(), today_extra);
  lay_out(shell_dir(), today_extra);

  Board program(program_dir(), {board_, runner_});
  program.set_user("", user_dir);
  program.usage_log().open(std::string(user_dir) + "/logs/20-Dec-2026");
  int entries = program.prediction().init_query(program.dir_name(), query);
  for (int pos = 1; pos <= 4 && pos <= entries; ++pos) program.prediction().run_query(pos);

  int shell_entries = shell_reference::first_page(query, user_dir, shell_dir());

  EXPECT_EQ(entries, shell_entries);
  for (const char* name : prediction_files) {
    EXPECT_EQ(file(program_dir(), name), file(shell_dir(), name)) << name;
  }
}

TEST_F(ShellEquivalence, DictionaryEqualsTheShells) {
  struct Case {
    const char* name;
    std::string today_extra;
    bool empty_dictionary;
  };
  const Case cases[] = {
      {"new lines of both forms", "W ZZNEW \nW ZZNEW \nD  ZZ-NEW-SENTENCE\nD  ZZ-NEW-SENTENCE \n", false},
      {"nothing new since the last update", "", false},
      {"the dictionary emptied", "", true},
      {"accents", accents, false},
      {"punctuation", punctuation, false},
      {"case", cases_of_letters, false},
      {"bytes that are not UTF-8", not_utf8, false},
      {"long lines", long_lines, false},
      {"seeded lines", seeded_lines(7, 400), false},
      {"seeded lines into an emptied dictionary", seeded_lines(11, 400), true},
  };
  for (const auto& locale : locales()) {
    LocaleInForce in_force(locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(locale + " " + c.name);
      dictionary_alike(c.today_extra, c.empty_dictionary);
    }
  }
}

// The dictionary update by the program and by the shell, on the same folder
// with `today_extra` added to today's log.
void ShellEquivalence::dictionary_alike(const std::string& today_extra, bool empty_dictionary) {
  fs::remove_all(program_dir());
  fs::remove_all(shell_dir());
  lay_out(program_dir(), today_extra);
  lay_out(shell_dir(), today_extra);
  for (const fs::path& dir : {program_dir(), shell_dir()}) {
    if (empty_dictionary) write(dir / user_dir / "logs" / "dict.txt", "");
  }
  // "nothing new": the dictionary already holds every line of the folder.
  if (today_extra.empty() && !empty_dictionary) {
    shell_reference::dictionary_update(user_dir, shell_dir());
    fs::copy_file(shell_dir() / user_dir / "logs" / "dict.txt", program_dir() / user_dir / "logs" / "dict.txt",
                  fs::copy_options::overwrite_existing);
  }

  Board program(program_dir(), {board_, runner_});
  program.dictionary().update(user_dir);
  shell_reference::dictionary_update(user_dir, shell_dir());

  EXPECT_EQ(file(program_dir() / user_dir / "logs", "dict.txt"),
            each_line_once(file(shell_dir() / user_dir / "logs", "dict.txt")));
  for (const char* name : {"ref1.txt", "ref2.txt"}) {
    EXPECT_FALSE(fs::exists(program_dir() / name)) << name << " left behind";
  }
}

}  // namespace
