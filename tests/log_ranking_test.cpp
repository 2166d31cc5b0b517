// The ranking of the user's own texts, worked out in the program, against the
// programs that rank them: every case runs both on the same files, in the C
// locale, in C.UTF-8 and in real collating locales where they are installed,
// and the program either answers what the programs print, byte for byte, or
// leaves the answer to them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prediction/ranking.h"
#include "engine/system/files.h"
#include "engine/system/process_runner.h"
#include "support/engine_fixture.h"
#include "support/locales.h"

namespace fs = std::filesystem;

namespace {

struct Case {
  const char* name;
  std::vector<std::string> files;
  std::string prefix;
  std::string pattern;  // the prefix as grep is given it
  // Whether the program must answer in a collating locale too; bytes that
  // are not UTF-8 and characters that the locale's tables lack are left to
  // the programs there.
  bool in_every_locale = true;
};

class LogRanking : public EngineTest {
 protected:
  std::vector<std::string> lay_out(const Case& c) const {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      std::string path = "logs/" + std::to_string(i);
      write(workdir_ / path, c.files[i]);
      paths.push_back(at(path).string());
    }
    return paths;
  }

  void follow_changes();

  std::string programs_answer(const Case& c, const std::vector<std::string>& paths) const {
    Argv search = {"grep", "-a", "-h", "-e", c.pattern, "--"};
    search.insert(search.end(), paths.begin(), paths.end());
    if (paths.empty()) search.push_back("/dev/null");
    Pipeline ranked{{search, {"sort"}, {"uniq", "-c"}, {"sort", "-n", "-r"}, {"awk", "{ print $3 }"}},
                    {"expected.txt"}};
    EXPECT_TRUE(engine_.dir().run_pipeline(ranked).complete_after_first());
    return read_file(at("expected.txt"));
  }
};

// Lines of up to `longest` characters drawn from `characters`, so that
// counts and texts tie often; a fixed seed keeps the case the same on every
// run.
std::string many_texts(std::uint32_t seed, const std::vector<std::string>& characters, int lines,
                       unsigned longest = 6) {
  std::string text;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < lines; ++i) {
    text += next() % 4 == 0 ? "W " : "D ";
    for (unsigned n = next() % (longest + 1); n > 0; --n) text += characters[next() % characters.size()];
    text += '\n';
  }
  return text;
}

// The same over single bytes (a few letters, blanks and tabs), up to five.
std::string many_lines(std::uint32_t seed, const std::string& alphabet, int lines) {
  std::vector<std::string> bytes;
  for (char c : alphabet) bytes.emplace_back(1, c);
  return many_texts(seed, bytes, lines, 5);
}

const std::string ascii_alphabet = std::string("ab- \tAB");
const std::string byte_alphabet = std::string("a- \t") + "\xc3\xa9\xff\x80\xe2\x80\x83";
// Letters that collating locales order apart from their bytes: accents,
// sharp s, the Swedish letters after Z, punctuation that the first level of
// a collation passes over, and case.
const std::vector<std::string> collating_alphabet = {
    "a",           "A",        "e",        "E",        "o",        "z",        "Z",
    "s",           "v",        "w",        "-",        "'",        ".",        " ",
    "\t",          "1",        "\xc3\xa9", "\xc3\x89", "\xc3\xa5", "\xc3\x85", "\xc3\xa4",
    "\xc3\xb6",    "\xc3\x96", "\xc3\x9f", "\xc3\xa6", "\xc2\xa0", "\xc5\x93", "\xe2\x80\x93",
    "\xe2\x82\xac"};

std::vector<Case> answered_cases() {
  return {
      {"EqualCountsInDescendingOrder", {"D  B-TIE\nD  A-TIE\nD  C-TIE\nD  A-TIE\nD  B-TIE\nD  A-TIE\n"}, "D ", "^D "},
      {"BothSentenceFormsCountApart", {"D  I-WANT\nD  I-WANT \nD  I-WANT\n", "D  I-WANT \nD  GO\n"}, "D ", "^D "},
      {"CaseAndDashesTie", {"D  a\nD  A\nD  -\nD  b-a\nD  B\nD  ba\n"}, "D ", "^D "},
      {"LinesWithoutAFieldGiveEmptyLines", {"D \nD  \nD   \nD\t\nD  X\n"}, "D ", "^D "},
      {"TabsSeparateFields", {"D\tx\ty\nD x\ty\nD  x y z\nD x\n"}, "D ", "^D "},
      {"LastLineWithoutLineFeed", {"W WA \nW WB", "W WB \nW WA"}, "W W", "^W W"},
      {"WordQueryLeavesOtherLinesOut",
       {"W WATER \nW WANT \nWWATER\nW  WATER\nD  WATER\nW wa\nW WA\n"},
       "W WA",
       "^W WA"},
      {"EveryWordForAnEmptyQuery", {"W B \nW A \nW B \nD  A\n", "W C \nW A \n"}, "W ", "^W "},
      {"RegularExpressionCharactersAreText", {"W A.C \nW ABC \nW A.C \n"}, "W A.", "^W A\\."},
      {"BytesThatAreNotUtf8",
       {"D  \xff\nD  \xc3\xa9\nD  z\nD  \x80\nD  Z\nD  \xc3\xa9"
        "a\nD  \xff\n"},
       "D ",
       "^D ",
       false},
      {"BlanksThatAreNotAsciiStayInTheField",
       {"D  a\xc2\xa0"
        "b c\nD  a\xe3\x80\x80"
        "b\n"},
       "D ",
       "^D ",
       false},
      {"NoBreakSpaceStaysInTheField",
       {"D  a\xc2\xa0"
        "b c\nD  a\xc2\xa0"
        "b\nD  ab\n"},
       "D ",
       "^D "},
      {"Accents",
       {"D  \xc3\xa9t\xc3\xa9\nD  ete\nD  \xc3\xa9te\nD  Ete\nD  \xc3\x89T\xc3\x89\nD  zebra\nD  \xc3\xa5\nD  "
        "\xc3\xa4\nD  \xc3\xb6\nD  o\nD  \xc3\x9f\nD  ss\nD  SS\nD  \xc3\xa6\nD  ae\nD  v\nD  w\n"},
       "D ",
       "^D "},
      {"PunctuationThatCollationsPassOver",
       {"D  a-b\nD  ab\nD  a.b\nD  a'b\nD  -ab\nD  a_b\nD  a--b\nD  ab-\nD  a\xe2\x80\x93"
        "b\nD  co-op\nD  coop\nD  co\xe2\x80\x99op\n"},
       "D ",
       "^D "},
      {"CaseAlone", {"W a \nW A \nW b \nW B \nW \xc3\xa4 \nW \xc3\x84 \nW aB \nW Ab \n"}, "W ", "^W "},
      {"LongLines",
       {"D  " + std::string(3000, 'a') + "b\nD  " + std::string(3000, 'a') + "\xc3\xa4\nD  " + std::string(3000, 'a') +
        "B\nD  " + std::string(2999, 'a') + "-b\n"},
       "D ",
       "^D "},
      {"CharactersTheTablesLack", {"D  \xd5\xa0\nD  \xd6\x88\nD  a\n"}, "D ", "^D ", false},
      {"CombiningMarks", {"D  e\xcc\x81\nD  \xc3\xa9\nD  \xcc\x81\n"}, "D ", "^D ", false},
      {"LinesThatBeginWithDigits", {"2DAY \n1 2\n12\n1 2\n1,234\n1.5\nW A\n"}, "", "^"},
      {"NoFiles", {}, "D ", "^D "},
      {"NoMatch", {"W ABC \n", ""}, "D ", "^D "},
      {"ManyTiesOfAsciiLines", {many_lines(7, ascii_alphabet, 3000), many_lines(11, ascii_alphabet, 500)}, "D ", "^D "},
      {"ManyTiesOfOtherBytes", {many_lines(13, byte_alphabet, 3000)}, "D ", "^D ", false},
      {"ManyWordLines", {many_lines(17, ascii_alphabet, 3000)}, "W ", "^W "},
      {"ManyTiesOfCollatingLetters",
       {many_texts(37, collating_alphabet, 3000), many_texts(41, collating_alphabet, 400)},
       "D ",
       "^D "},
      {"ManyCollatingWordLines", {many_texts(43, collating_alphabet, 3000)}, "W ", "^W "},
  };
}

TEST_F(LogRanking, GivesWhatTheProgramsPrintInByteOrderLocales) {
  fs::create_directory(workdir_ / "logs");
  for (const auto& locale : byte_order_locales()) {
    LocaleInForce in_force(locale);
    for (const auto& c : answered_cases()) {
      SCOPED_TRACE(locale + " " + c.name);
      auto paths = lay_out(c);
      auto answer = ranked_log_texts(paths, c.prefix);
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(*answer, programs_answer(c, paths));
    }
  }
}

// Where the program answers in a collating locale, it answers what the
// programs print; it answers every case of characters whose order the locale
// knows.
TEST_F(LogRanking, GivesWhatTheProgramsPrintInCollatingLocales) {
  std::string missing;
  auto locales = installed_collating_locales(missing);
  if (locales.empty()) GTEST_SKIP() << "not installed: " << missing << " (./test.sh generates them)";
  fs::create_directory(workdir_ / "logs");
  for (const auto& locale : locales) {
    LocaleInForce in_force(locale);
    for (const auto& c : answered_cases()) {
      SCOPED_TRACE(locale + " " + c.name);
      auto paths = lay_out(c);
      auto answer = ranked_log_texts(paths, c.prefix);
      if (c.in_every_locale) {
        ASSERT_TRUE(answer.has_value());
      }
      if (answer) {
        EXPECT_EQ(*answer, programs_answer(c, paths));
      }
    }
  }
  if (!missing.empty()) std::printf("not installed, not tried: %s\n", missing.c_str());
}

TEST_F(LogRanking, LeavesToTheProgramsWhatItCannotVouchFor) {
  fs::create_directory(workdir_ / "logs");
  const Case cases[] = {
      {"Nul", {"D  a\nD  a" + std::string(1, '\0') + "b\n"}, "D ", "^D "},
      {"CarriageReturn", {"D  a\r\nD  a\n"}, "D ", "^D "},
      {"VerticalTab", {"D  a\vb c\n"}, "D ", "^D "},
      {"Delete", {"W W\x7f \n"}, "W W", "^W W"},
      {"PrefixNotAscii", {"W \xc3\xa9t\xc3\xa9 \n"}, "W \xc3\xa9", "^W \xc3\xa9"},
  };
  LocaleInForce in_force("C.UTF-8");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ranked_log_texts(lay_out(c), c.prefix).has_value());
  }
  // Control characters on lines that the query does not take do not matter.
  Case other_lines{"OtherLines", {"W a\r\nD  a\n" + std::string("W \0\n", 4)}, "D ", "^D "};
  auto paths = lay_out(other_lines);
  auto answer = ranked_log_texts(paths, other_lines.prefix);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, programs_answer(other_lines, paths));
}

TEST_F(LogRanking, LeavesAFileThatCannotBeReadToThePrograms) {
  LocaleInForce in_force("C");
  EXPECT_FALSE(ranked_log_texts({at("logs/missing").string()}, "D ").has_value());
  fs::create_directories(workdir_ / "logs" / "folder");
  EXPECT_FALSE(ranked_log_texts({at("logs/folder").string()}, "D ").has_value());
}

// What a collating locale may put level with another line is left to the
// programs: sort would leave such lines in the order it read them.
TEST_F(LogRanking, LeavesOtherOrdersToTheProgramsWhereTheLocaleMayTie) {
  std::string missing;
  auto locales = installed_collating_locales(missing);
  if (locales.empty()) GTEST_SKIP() << "not installed: " << missing << " (./test.sh generates them)";
  fs::create_directory(workdir_ / "logs");
  const Case cases[] = {
      {"BytesThatAreNotUtf8AllCollateAlike", {"D  a\xfe\nD  a\xff\nD  a\xfe\n"}, "D ", "^D "},
      {"CharactersTheTablesLackAllCollateAlike", {"D  \xd5\xa0\nD  \xd6\x88\n"}, "D ", "^D "},
      {"CombiningMark", {"D  e\xcc\x81\n"}, "D ", "^D "},
      {"Ideographs", {"D  \xe6\xb0\xb4\n"}, "D ", "^D "},
  };
  for (const auto& locale : locales) {
    LocaleInForce in_force(locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(locale + " " + c.name);
      EXPECT_FALSE(ranked_log_texts(lay_out(c), c.prefix).has_value());
    }
  }
}

TEST_F(LogRanking, TakesALocaleThatIsNotInstalledForTheCLocale) {
  LocaleInForce in_force("xx_NOWHERE.UTF-8");
  Case c{"Ties", {"D  B\nD  A\nD  \xc3\xa9\n"}, "D ", "^D "};
  fs::create_directory(workdir_ / "logs");
  auto paths = lay_out(c);
  auto answer = ranked_log_texts(paths, c.prefix);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, programs_answer(c, paths));
}

}  // namespace

// A folder as a board run sees it from one query to the next, and the
// prefixes asked after each change.
struct Change {
  const char* name;
  std::vector<std::pair<std::string, std::optional<std::string>>> files;  // none: removed
};

const std::pair<const char*, const char*> asked[] = {
    {"D ", "^D "}, {"W ", "^W "}, {"W a", "^W a"}, {"W ab", "^W ab"}, {"", "^"}};

std::vector<Change> changes() {
  std::string dict = many_lines(19, ascii_alphabet, 3000);
  std::string day = many_lines(23, ascii_alphabet, 300);
  std::string grown_day = day + many_lines(29, ascii_alphabet, 40);
  std::string same_size = grown_day;
  same_size[same_size.size() / 2] = same_size[same_size.size() / 2] == 'a' ? 'b' : 'a';
  std::string shrunk = dict.substr(0, dict.rfind('\n', dict.size() / 3) + 1);
  std::string collating = many_texts(47, collating_alphabet, 2000);
  std::string collating_day = many_texts(51, collating_alphabet, 200);
  return {
      {"First", {{"logs/dict.txt", dict}, {"logs/day1", day}, {"logs/day2", "D  a\nW ab \nW ab"}}},
      {"Unchanged", {}},
      {"LinesAppended", {{"logs/day1", grown_day}, {"logs/dict.txt", dict + "D  a\nD  ab\nW ab \n"}}},
      {"LastLineWithoutLineFeedGrows", {{"logs/day2", "D  a\nW ab \nW abb \nW a\n"}}},
      {"RewrittenWithTheSameSize", {{"logs/day1", same_size}}},
      {"ReplacedByTheSameBytes", {{"logs/day1", std::nullopt}, {"logs/day1", same_size}}},
      {"FileAdded", {{"logs/day3", "W ab \nD  ab\n"}}},
      {"ControlCharacterAppended", {{"logs/day3", "W ab \nD  ab\nD  a\rb\nW a\x7f\n"}}},
      {"ControlCharacterGone", {{"logs/day3", "W ab \nD  ab\nD  ab\n"}}},
      {"DictionaryShrinks", {{"logs/dict.txt", shrunk}}},
      {"FileRemoved", {{"logs/day2", std::nullopt}}},
      {"FileEmptied", {{"logs/day1", ""}}},
      {"EmptyFileFilled", {{"logs/day1", "\n\nW a\nD  a\n"}}},
      {"DictionaryGrowsBack", {{"logs/dict.txt", dict}}},
      {"CollatingLinesAppended", {{"logs/dict.txt", dict + collating}, {"logs/day1", collating_day}}},
      {"CollatingLinesGrow", {{"logs/day1", collating_day + many_texts(53, collating_alphabet, 30)}}},
  };
}

// Asks a kept ranking after each change of changes(), in the locale in
// force, against a fresh ranking and the programs.
void LogRanking::follow_changes() {
  RankingCache cache;
  std::vector<std::string> paths;
  for (const auto& change : changes()) {
    for (const auto& [path, text] : change.files) {
      std::string named = at(path).string();
      if (text) {
        write(workdir_ / path, *text);
        if (std::find(paths.begin(), paths.end(), named) == paths.end()) paths.push_back(named);
      } else {
        fs::remove(workdir_ / path);
        paths.erase(std::find(paths.begin(), paths.end(), named));
      }
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& [prefix, pattern] : asked) {
      SCOPED_TRACE(std::string(change.name) + " '" + prefix + "'");
      auto fresh = ranked_log_texts(paths, prefix);
      auto kept = cache.ranked(paths, prefix, left_out_files);
      ASSERT_EQ(kept.has_value(), fresh.has_value());
      if (!kept) continue;
      EXPECT_EQ(*kept, *fresh);
      EXPECT_EQ(*kept, programs_answer({change.name, {}, prefix, pattern}, paths));
    }
  }
}

TEST_F(LogRanking, KeptRankingAnswersAsAFreshOneAndTheProgramsThroughChanges) {
  std::string missing;
  std::vector<std::string> locales = {"C.UTF-8"};
  for (const auto& locale : installed_collating_locales(missing)) locales.push_back(locale);
  for (const auto& locale : locales) {
    fs::remove_all(workdir_ / "logs");
    fs::create_directory(workdir_ / "logs");
    LocaleInForce in_force(locale);
    SCOPED_TRACE(locale);
    follow_changes();
  }
  if (!missing.empty()) std::printf("not installed, not tried: %s\n", missing.c_str());
}

TEST_F(LogRanking, KeptRankingLeavesAFileThatCannotBeReadToThePrograms) {
  fs::create_directory(workdir_ / "logs");
  LocaleInForce in_force("C");
  RankingCache cache;
  write(workdir_ / "logs/day", "D  a\n");
  ASSERT_TRUE(cache.ranked({at("logs/day").string()}, "D ", left_out_files).has_value());
  fs::remove(workdir_ / "logs/day");
  EXPECT_FALSE(cache.ranked({at("logs/day").string()}, "D ", left_out_files).has_value());
  fs::create_directories(workdir_ / "logs" / "day");
  EXPECT_FALSE(cache.ranked({at("logs/day").string()}, "D ", left_out_files).has_value());
}

// The same names in other working directories are other files; a run that
// asks in turn for more folders than are kept still answers alike.
TEST_F(LogRanking, KeptRankingTellsFoldersApart) {
  LocaleInForce in_force("C");
  RankingCache cache;
  std::vector<fs::path> folders;
  for (int i = 0; i < 10; ++i) {
    folders.push_back(workdir_ / ("run" + std::to_string(i)));
    fs::create_directories(folders.back() / "logs");
    write(folders.back() / "logs/dict.txt", many_lines(31 + i, ascii_alphabet, 200 + i));
  }
  for (int round = 0; round < 3; ++round) {
    for (const auto& folder : folders) {
      SCOPED_TRACE(folder.string() + " round " + std::to_string(round));
      std::string dict = (folder / "logs/dict.txt").string();
      auto kept = cache.ranked({dict}, "D ", left_out_files);
      ASSERT_TRUE(kept.has_value());
      EXPECT_EQ(*kept, *ranked_log_texts({dict}, "D "));
    }
  }
}

TEST_F(LogRanking, KeptRankingLeavesAFileNamedTwiceToThePrograms) {
  fs::create_directory(workdir_ / "logs");
  LocaleInForce in_force("C");
  RankingCache cache;
  write(workdir_ / "logs/day", "D  a\n");
  EXPECT_FALSE(
      cache.ranked({at("logs/day").string(), at("logs/../logs/day").string()}, "D ", left_out_files).has_value());
  EXPECT_EQ(*cache.ranked({at("logs/day").string()}, "D ", left_out_files), "a\n");
}
