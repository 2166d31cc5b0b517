// A user's folder as a hostile tester leaves it: links to files outside the
// working directory, folders and named pipes where files belong, files that
// cannot be read. The board must stay alive, write nothing outside the
// working directory, keep the person's files and say what was wrong.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/config/config.h"
#include "engine/config/profile.h"
#include "engine/logs/personal_dictionary.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/prediction.h"
#include "engine/scanning/scan_model.h"
#include "engine/system/files.h"
#include "support/engine_fixture.h"
#include "support/without_file_rights.h"

namespace {

namespace fs = std::filesystem;

int lines_in(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

int said_lines(const std::string& err) {
  int count = 0;
  for (std::size_t at = err.find("kivo: "); at != std::string::npos; at = err.find("kivo: ", at + 1)) ++count;
  return count;
}

// What stands where a file belongs.
enum class Thing { folder, pipe, link_outside, dangling_link };

const char* name_of(Thing t) {
  switch (t) {
    case Thing::folder: return "a folder";
    case Thing::pipe: return "a named pipe";
    case Thing::link_outside: return "a link to a file outside";
    case Thing::dangling_link: return "a link to a missing file outside";
  }
  return "";
}

class HostileFiles : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    char pattern[] = "/tmp/kivo-outside-XXXXXX";
    outside_ = mkdtemp(pattern);
    write(outside_ / "profile-start", "echo started\n");
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(outside_);
  }

  void put(Thing t, const fs::path& where) const {
    switch (t) {
      case Thing::folder: fs::create_directories(where); break;
      case Thing::pipe: ASSERT_EQ(mkfifo(where.c_str(), 0644), 0); break;
      case Thing::link_outside: fs::create_symlink(outside_ / "profile-start", where); break;
      case Thing::dangling_link: fs::create_symlink(outside_ / "not-yet", where); break;
    }
  }

  // Still what was put there, and nothing outside has changed.
  void expect_left_alone(Thing t, const fs::path& where) const {
    auto status = fs::symlink_status(where);
    switch (t) {
      case Thing::folder: EXPECT_TRUE(fs::is_directory(status)); break;
      case Thing::pipe: EXPECT_TRUE(fs::is_fifo(status)); break;
      case Thing::link_outside:
      case Thing::dangling_link: EXPECT_TRUE(fs::is_symlink(status)); break;
    }
    EXPECT_EQ(read(outside_ / "profile-start"), "echo started\n");
    EXPECT_FALSE(fs::exists(outside_ / "not-yet"));
  }

  // The open log stream of the fixture, out of the way of the test's files.
  void without_todays_log() {
    close_log();
    fs::remove(log_dir() / "today");
  }

  fs::path outside_;
};

const Thing every_thing[] = {Thing::folder, Thing::pipe, Thing::link_outside, Thing::dangling_link};

TEST_F(HostileFiles, ReadsTakeOnlyRegularFilesAndNeverWait) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> arrange;
    std::optional<std::string> content;
  };
  const Case cases[] = {
      {"a regular file", [&](const fs::path& p) { write(p, "label1 ABC"); }, "label1 ABC"},
      {"an empty file", [&](const fs::path& p) { write(p, ""); }, ""},
      {"a link to a regular file", [&](const fs::path& p) { fs::create_symlink(outside_ / "profile-start", p); },
       "echo started\n"},
      {"a folder", [&](const fs::path& p) { put(Thing::folder, p); }, std::nullopt},
      {"a named pipe", [&](const fs::path& p) { put(Thing::pipe, p); }, std::nullopt},
      {"a link to an endless device", [&](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, std::nullopt},
      {"a dangling link", [&](const fs::path& p) { put(Thing::dangling_link, p); }, std::nullopt},
      {"nothing", [](const fs::path&) {}, std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path p = workdir_ / ("file" + std::to_string(n++));
    c.arrange(p);
    EXPECT_EQ(read_regular_file(p.string()), c.content);
    EXPECT_EQ(read_file(p.string()), c.content.value_or(""));
    EXPECT_EQ(readable_file(p.string()) == 0, c.content.has_value());
  }
}

TEST_F(HostileFiles, ScratchWritesNeverGoThroughALink) {
  for (Thing t : every_thing) {
    SCOPED_TRACE(name_of(t));
    fs::path p = workdir_ / "res.txt";
    fs::remove_all(p);
    put(t, p);
    EXPECT_FALSE(write_file(p.string(), "W OUTSIDE \n"));
    // The same through a program's output.
    EXPECT_FALSE(runner_.run_pipeline({{{"echo", "OUTSIDE"}}, {p.string()}}).complete());
    expect_left_alone(t, p);
  }
  EXPECT_TRUE(write_file(at("res.txt.new"), "fine\n"));
  EXPECT_EQ(read(workdir_ / "res.txt.new"), "fine\n");
}

TEST_F(HostileFiles, LogLinesNeverGoThroughALinkAndTheLossIsSaidOnce) {
  for (Thing t : every_thing) {
    SCOPED_TRACE(name_of(t));
    fs::path p = log_dir() / "20-Dec-2026";
    fs::remove_all(p);
    put(t, p);
    testing::internal::CaptureStderr();
    open_log(p.string());
    for (const char* word : {"ONE", "TWO", "THREE"}) write_log_line("W %s \n", word);
    { LogPause reader(engine_.usage_log()); }
    write_log_line("W %s \n", "FOUR");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said_lines(err), 1) << err;
    EXPECT_NE(err.find("the log file " + p.string() + " ("), std::string::npos) << err;
    if (t == Thing::link_outside || t == Thing::dangling_link) {
      EXPECT_NE(err.find("(a symbolic link, left as it is)"), std::string::npos) << err;
    }
    expect_left_alone(t, p);
  }
}

TEST_F(HostileFiles, DictionaryNeverGoesThroughALinkAndTheBoardGoesOn) {
  without_todays_log();
  write(log_dir() / "20-Dec-2026", "W WATER \n");
  for (Thing t : every_thing) {
    SCOPED_TRACE(name_of(t));
    fs::path dict = log_dir() / "dict.txt";
    fs::remove_all(dict);
    put(t, dict);
    testing::internal::CaptureStderr();
    EXPECT_EQ(update_user_dictionary("users/tester"), 0);
    EXPECT_EQ(update_user_dictionary("users/tester"), 0);
    runner_.runs.clear();
    touch_dictionary("users/tester/logs/dict.txt");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said_lines(err), 1) << err;
    EXPECT_NE(err.find("the dictionary users/tester/logs/dict.txt ("), std::string::npos) << err;
    EXPECT_NE(err.find(", left as it is)"), std::string::npos) << err;
    EXPECT_TRUE(runner_.runs.empty()) << "touch would follow the link";
    expect_left_alone(t, dict);
    EXPECT_FALSE(fs::exists(workdir_ / "ref1.txt"));
    EXPECT_FALSE(fs::exists(workdir_ / "ref2.txt"));

    // A dictionary in its place again takes the lines.
    fs::remove_all(dict);
    touch_dictionary("users/tester/logs/dict.txt");
    EXPECT_EQ(runner_.runs, (std::vector<Argv>{{"touch", "users/tester/logs/dict.txt"}}));
    write(dict, "");
    update_user_dictionary("users/tester");
    EXPECT_EQ(read(dict), "W WATER \n");
  }
}

// The prediction reads the regular files of the log folder itself: nothing
// through a link, nothing that would hold it up.
TEST_F(HostileFiles, PredictionReadsOnlyTheFolderItsOwnFiles) {
  write(outside_ / "words", "W abOUTSIDE \n");
  write(workdir_ / "dict" / "A2Zwordslist.txt", "abz\n");
  write_log_line("W %s \n", "abc");
  for (Thing t : every_thing) {
    SCOPED_TRACE(name_of(t));
    for (const char* name : {"dict.txt", "19-Dec-2026"}) {
      fs::remove_all(log_dir() / name);
      if (t == Thing::link_outside) {
        fs::create_symlink(outside_ / "words", log_dir() / name);
      } else {
        put(t, log_dir() / name);
      }
    }
    scan.chosen = letter_offer("ab", LetterItem::third);
    EXPECT_EQ(init_query("ab"), 2);
    EXPECT_EQ(read(workdir_ / "res.txt"), "abc\nabz\n");
  }
}

TEST_F(HostileFiles, AWordListThatIsNoFileMatchesNothing) {
  write_log_line("W %s \n", "abc");
  for (Thing t : every_thing) {
    SCOPED_TRACE(name_of(t));
    fs::remove_all(workdir_ / "dict");
    fs::create_directories(workdir_ / "dict");
    put(t, workdir_ / "dict" / "A2Zwordslist.txt");
    EXPECT_EQ(init_query("ab"), 1);
    EXPECT_EQ(run_query(1), "abc");
  }
}

TEST_F(HostileFiles, AConfigurationThatIsNoFileCannotBeOpened) {
  for (Thing t : every_thing) {
    SCOPED_TRACE(name_of(t));
    fs::remove_all(workdir_ / "aac.conf");
    put(t, workdir_ / "aac.conf");
    label[3] = "left";
    // A link to a file that holds no key reads as an empty configuration.
    EXPECT_EQ(read_conf_file("aac.conf"), t == Thing::link_outside ? conf_ok : conf_cannot_open);
    EXPECT_EQ(label[3], "JKL");
  }
}

struct NoDialogs final : LoginDialogs {
  void error(const std::string& text) override { shown.push_back("error: " + text); }
  void info(const std::string& text) override { shown.push_back("info: " + text); }
  std::vector<std::string> shown;
};

// A profile's configuration that is there but cannot be read is the
// person's own: no "removed" dialog, no copy over it, and the board finds no
// configuration and says so.
TEST_F(HostileFiles, AnUnreadableProfileConfigurationIsNeverOverwritten) {
  fs::path conf = workdir_ / "users" / "amy" / "aac.conf";
  for (Thing t : {Thing::folder, Thing::pipe, Thing::dangling_link}) {
    SCOPED_TRACE(name_of(t));
    fs::remove_all(workdir_ / "users" / "amy");
    fs::create_directories(workdir_ / "users" / "amy");
    put(t, conf);
    write(workdir_ / "aac.conf", "label1 previous-user");
    runner_.runs.clear();
    NoDialogs dialogs;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(provision_profile("amy", dialogs));
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(runner_.runs.empty());
    EXPECT_NE(err.find("kivo: cannot read the configuration file users/amy/aac.conf ("), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(workdir_ / "aac.conf"));
    EXPECT_EQ(read_conf_file("aac.conf"), conf_cannot_open);
    expect_left_alone(t, conf);
  }
}

// Mode 0200: the person may write the file but nobody may read it.
TEST_F(HostileFiles, AProfileConfigurationWithoutReadRightsIsNeverOverwritten) {
  fs::path conf = workdir_ / "users" / "amy" / "aac.conf";
  write(conf, "label1 MINE");
  fs::permissions(conf, fs::perms::owner_write);
  write(workdir_ / "aac.conf", "label1 previous-user");
  runner_.pass_through = true;
  ChildRun child = run_without_file_rights([&] {
    NoDialogs dialogs;
    bool accepted = provision_profile("amy", dialogs);
    bool copied_over = false;
    for (const auto& run : runner_.runs) copied_over = copied_over || run.back() == "users/amy/aac.conf";
    _exit(!accepted ? 1 : !dialogs.shown.empty() ? 2 : copied_over ? 3 : 0);
  });
  EXPECT_EQ(child.status, 0) << "1: refused, 2: a dialog, 3: a copy over the file";
  EXPECT_NE(child.stderr_text.find("kivo: cannot read the configuration file users/amy/aac.conf (Permission denied)"),
            std::string::npos)
      << child.stderr_text;
  EXPECT_FALSE(fs::exists(workdir_ / "aac.conf"));
  EXPECT_EQ(read(conf), "label1 MINE");
  EXPECT_EQ(fs::status(conf).permissions(), fs::perms::owner_write);
}

// One daily file that cannot be read must not stop the dictionary from
// growing from the others; the message names it.
TEST_F(HostileFiles, AnUnreadableDailyFileIsLeftOutAndNamed) {
  without_todays_log();
  write(log_dir() / "dict.txt", "");
  write(log_dir() / "19-Dec-2026", "W SECRET \n");
  fs::permissions(log_dir() / "19-Dec-2026", fs::perms::owner_write);
  write(log_dir() / "20-Dec-2026", "W WATER \n");
  ChildRun child = run_without_file_rights([this] {
    update_user_dictionary("users/tester");
    update_user_dictionary("users/tester");
  });
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(read(log_dir() / "dict.txt"), "W WATER \n");
  EXPECT_EQ(said_lines(child.stderr_text), 1) << child.stderr_text;
  EXPECT_NE(child.stderr_text.find("cannot read the log file users/tester/logs/19-Dec-2026 (Permission denied)"),
            std::string::npos)
      << child.stderr_text;
}

// Every name the ten-character field can make is offered, however many bytes
// its letters take; the list's limit is in characters too.
TEST_F(HostileFiles, LongNonAsciiNamesAreListed) {
  runner_.pass_through = true;
  const std::string ten_accented = "éééééééééé";                     // 10 characters, 20 bytes
  const std::string fourteen_wide = "日本語日本語日本語日本語日本";  // 14 characters, 42 bytes
  const std::string fifteen = "ééééééééééééééé";                     // 15 characters
  for (const auto& name : {ten_accented, fourteen_wide, fifteen, std::string("amy")}) {
    fs::create_directories(workdir_ / "users" / name);
  }
  auto names = list_profiles();
  EXPECT_NE(std::find(names.begin(), names.end(), ten_accented), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), fourteen_wide), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), fifteen), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "amy"), names.end());
}

// The listing's scratch file is written by the shell: a link in its place
// must not carry the listing outside.
TEST_F(HostileFiles, TheListingNeverGoesThroughALink) {
  runner_.pass_through = true;
  fs::create_directories(workdir_ / "users" / "amy");
  put(Thing::link_outside, workdir_ / "temp.txt");
  EXPECT_EQ(list_profiles(), (std::vector<std::string>{"amy", "tester"}));
  EXPECT_EQ(read(outside_ / "profile-start"), "echo started\n");
}

// Log files with NUL bytes, bytes that are no UTF-8, a line of 1 MB, names
// with blanks or a leading '-': the dictionary takes every line whole and the
// prediction still finds the words.
TEST_F(HostileFiles, OddLogContentsGiveAClearResult) {
  without_todays_log();
  const std::string megabyte_line = "W ab" + std::string(1 << 20, 'x') + " \n";
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"20-Dec-2026", std::string("W abNUL\0X \n", 11)},
      {"21-Dec-2026", "W ab\xff\xfe \nW abc \n"},
      {"a day", "W abc \n"},
      {"-rf", "W abd \n"},
      {"22-Dec-2026", megabyte_line},
  };
  for (const auto& c : cases) write(log_dir() / c.name, c.content);
  write(log_dir() / "dict.txt", "");
  EXPECT_EQ(update_user_dictionary("users/tester"), 0);
  std::string dict = read(log_dir() / "dict.txt");
  EXPECT_NE(dict.find(std::string("W abNUL\0X \n", 11)), std::string::npos);
  EXPECT_NE(dict.find("W ab\xff\xfe \n"), std::string::npos);
  EXPECT_NE(dict.find(megabyte_line), std::string::npos);
  EXPECT_NE(dict.find("W abd \n"), std::string::npos);

  write(workdir_ / "dict" / "A2Zwordslist.txt", "ab" + std::string(10000, 'y') + "\nabz\n");
  EXPECT_GE(init_query("ab"), 5);
  EXPECT_EQ(run_query(1), "abc");
  for (int pos = 1; pos <= no_of_results; ++pos) EXPECT_LE(run_query(pos).size(), 154u);
}

// A daily file of 50 MB is read to its end, without a crash or a hang.
TEST_F(HostileFiles, AFiftyMegabyteLogIsReadToItsEnd) {
  without_todays_log();
  std::string big;
  big.reserve(50u << 20);
  for (int i = 0; big.size() < (50u << 20); ++i) big += "W abc" + std::to_string(i % 1000) + " \n";
  write(log_dir() / "20-Dec-2026", big + "W zzLAST \n");
  write(log_dir() / "dict.txt", "");
  update_user_dictionary("users/tester");
  EXPECT_EQ(lines_in(read(log_dir() / "dict.txt")), 1001);
  EXPECT_EQ(init_query("zz"), 1);
  EXPECT_EQ(run_query(1), "zzLAST");
}

}  // namespace
