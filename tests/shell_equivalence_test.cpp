// The prediction row and the dictionary update do in the program what shell
// command lines once did through scratch files; a shell-based board, a script
// or a carer may still read those files. Here both run on copies of the same
// working directory and every scratch file must come out byte for byte the
// same. (Where the program deliberately differs, a word the list holds twice
// and a log file that grep would take for binary, the prediction tests say
// what it does instead.)
#include <filesystem>
#include <string>
#include <vector>

#include "engine/logs/personal_dictionary.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/prediction.h"
#include "reference/shell_reference.h"
#include "support/engine_fixture.h"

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
    write(dir / "dict" / "A2Zwordslist.txt", "SOUP\nSTOP\nSUN\nWAIT\nWALL\nWATCH\nWATER\nWAX\nZOO\n");
    write(dir / "dict" / "temp.txt", "2DAY\n2MORROW\n");
  }

  std::string file(const fs::path& dir, const std::string& name) const {
    return fs::exists(dir / name) ? read(dir / name) : "(missing)";
  }

  fs::path program_dir() const { return workdir_ / "program"; }
  fs::path shell_dir() const { return workdir_ / "shell"; }
};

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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("query '") + c.query + "'");
    fs::remove_all(program_dir());
    fs::remove_all(shell_dir());
    lay_out(program_dir(), c.today_extra);
    lay_out(shell_dir(), c.today_extra);

    Board program(program_dir(), {board_, runner_});
    program.dir_name = user_dir;
    program.log.open(std::string(user_dir) + "/logs/20-Dec-2026");
    int entries = ::init_query(program, c.query);
    for (int pos = 1; pos <= 4 && pos <= entries; ++pos) ::run_query(program, pos);

    int shell_entries = shell_reference::first_page(c.query, user_dir, shell_dir());

    EXPECT_EQ(entries, shell_entries);
    for (const char* name : prediction_files) {
      EXPECT_EQ(file(program_dir(), name), file(shell_dir(), name)) << name;
    }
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(program_dir());
    fs::remove_all(shell_dir());
    lay_out(program_dir(), c.today_extra);
    lay_out(shell_dir(), c.today_extra);
    // "nothing new": the dictionary already holds every line of the folder.
    for (const fs::path& dir : {program_dir(), shell_dir()}) {
      fs::path dict = dir / user_dir / "logs" / "dict.txt";
      if (c.empty_dictionary) write(dict, "");
    }
    if (c.today_extra.empty() && !c.empty_dictionary) {
      shell_reference::dictionary_update(user_dir, shell_dir());
      fs::copy_file(shell_dir() / user_dir / "logs" / "dict.txt", program_dir() / user_dir / "logs" / "dict.txt",
                    fs::copy_options::overwrite_existing);
    }

    Board program(program_dir(), {board_, runner_});
    ::update_user_dictionary(program, user_dir);
    shell_reference::dictionary_update(user_dir, shell_dir());

    EXPECT_EQ(file(program_dir() / user_dir / "logs", "dict.txt"), file(shell_dir() / user_dir / "logs", "dict.txt"));
    for (const char* name : {"ref1.txt", "ref2.txt"}) {
      EXPECT_FALSE(fs::exists(program_dir() / name)) << name << " left behind";
    }
  }
}

}  // namespace
