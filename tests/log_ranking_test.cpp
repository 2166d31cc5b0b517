// The ranking of the user's own texts, worked out in the program, against the
// programs that rank them: every case runs both on the same files, in the C
// locale, in C.UTF-8 and in a locale that orders otherwise where one is
// installed, and the program either answers what the programs print, byte
// for byte, or leaves the answer to them.
#include <locale.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prediction/ranking.h"
#include "engine/system/files.h"
#include "engine/system/process_runner.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// The whole environment's locale for as long as it lives, as the programs
// started meanwhile see it.
class LocaleInForce {
 public:
  explicit LocaleInForce(const std::string& name) {
    if (const char* previous = std::getenv("LC_ALL")) previous_ = previous;
    setenv("LC_ALL", name.c_str(), 1);
  }
  ~LocaleInForce() {
    if (previous_) {
      setenv("LC_ALL", previous_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  LocaleInForce(const LocaleInForce&) = delete;
  LocaleInForce& operator=(const LocaleInForce&) = delete;

 private:
  std::optional<std::string> previous_;
};

bool installed(const std::string& name) {
  locale_t l = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (!l) return false;
  freelocale(l);
  return true;
}

// Locales in which the program gives the answer itself, and ones in which it
// must not (their order is not byte order).
const char* const byte_order_locales[] = {"C", "C.UTF-8"};
const char* const other_locales[] = {"en_US.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8", "fr_FR.UTF-8"};

struct Case {
  const char* name;
  std::vector<std::string> files;
  std::string prefix;
  std::string pattern;  // the prefix as grep is given it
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

  std::string programs_answer(const Case& c, const std::vector<std::string>& paths) const {
    Argv search = {"grep", "-a", "-h", "-e", c.pattern, "--"};
    search.insert(search.end(), paths.begin(), paths.end());
    if (paths.empty()) search.push_back("/dev/null");
    Pipeline ranked{{search, {"sort"}, {"uniq", "-c"}, {"sort", "-n", "-r"}, {"awk", "{ print $3 }"}},
                    {"expected.txt"}};
    EXPECT_TRUE(engine_.dir.run_pipeline(ranked).complete_after_first());
    return read_file(at("expected.txt"));
  }
};

// Lines over a few letters, blanks and tabs, so that counts and texts tie
// often; a fixed seed keeps the case the same on every run.
std::string many_lines(std::uint32_t seed, const std::string& alphabet, int lines) {
  std::string text;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < lines; ++i) {
    text += next() % 4 == 0 ? "W " : "D ";
    for (unsigned n = next() % 6; n > 0; --n) text += alphabet[next() % alphabet.size()];
    text += '\n';
  }
  return text;
}

const std::string ascii_alphabet = std::string("ab- \tAB");
const std::string byte_alphabet = std::string("a- \t") + "\xc3\xa9\xff\x80\xe2\x80\x83";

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
       "^D "},
      {"BlanksThatAreNotAsciiStayInTheField",
       {"D  a\xc2\xa0"
        "b c\nD  a\xe3\x80\x80"
        "b\n"},
       "D ",
       "^D "},
      {"NoFiles", {}, "D ", "^D "},
      {"NoMatch", {"W ABC \n", ""}, "D ", "^D "},
      {"ManyTiesOfAsciiLines", {many_lines(7, ascii_alphabet, 3000), many_lines(11, ascii_alphabet, 500)}, "D ", "^D "},
      {"ManyTiesOfOtherBytes", {many_lines(13, byte_alphabet, 3000)}, "D ", "^D "},
      {"ManyWordLines", {many_lines(17, ascii_alphabet, 3000)}, "W ", "^W "},
  };
}

TEST_F(LogRanking, GivesWhatTheProgramsPrintInByteOrderLocales) {
  fs::create_directory(workdir_ / "logs");
  for (const char* locale : byte_order_locales) {
    LocaleInForce in_force(locale);
    for (const auto& c : answered_cases()) {
      SCOPED_TRACE(std::string(locale) + " " + c.name);
      auto paths = lay_out(c);
      auto answer = ranked_log_texts(paths, c.prefix);
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(*answer, programs_answer(c, paths));
    }
  }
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

TEST_F(LogRanking, LeavesOtherOrdersToThePrograms) {
  int tried = 0;
  for (const char* locale : other_locales) {
    if (!installed(locale)) continue;
    ++tried;
    LocaleInForce in_force(locale);
    SCOPED_TRACE(locale);
    EXPECT_FALSE(ranked_log_texts({}, "D ").has_value());
  }
  if (tried == 0) GTEST_SKIP() << "no locale but C and C.UTF-8 is installed";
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
  };
}

TEST_F(LogRanking, KeptRankingAnswersAsAFreshOneAndTheProgramsThroughChanges) {
  fs::create_directory(workdir_ / "logs");
  LocaleInForce in_force("C.UTF-8");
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
      auto kept = cache.ranked(paths, prefix);
      ASSERT_EQ(kept.has_value(), fresh.has_value());
      if (!kept) continue;
      EXPECT_EQ(*kept, *fresh);
      EXPECT_EQ(*kept, programs_answer({change.name, {}, prefix, pattern}, paths));
    }
  }
}

TEST_F(LogRanking, KeptRankingLeavesAFileThatCannotBeReadToThePrograms) {
  fs::create_directory(workdir_ / "logs");
  LocaleInForce in_force("C");
  RankingCache cache;
  write(workdir_ / "logs/day", "D  a\n");
  ASSERT_TRUE(cache.ranked({at("logs/day").string()}, "D ").has_value());
  fs::remove(workdir_ / "logs/day");
  EXPECT_FALSE(cache.ranked({at("logs/day").string()}, "D ").has_value());
  fs::create_directories(workdir_ / "logs" / "day");
  EXPECT_FALSE(cache.ranked({at("logs/day").string()}, "D ").has_value());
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
      auto kept = cache.ranked({dict}, "D ");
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
  EXPECT_FALSE(cache.ranked({at("logs/day").string(), at("logs/../logs/day").string()}, "D ").has_value());
  EXPECT_EQ(*cache.ranked({at("logs/day").string()}, "D "), "a\n");
}
