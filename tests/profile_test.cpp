// Login provisioning with the real cp: which copies are made for each state of
// a profile, which dialog the user sees, and that no name, however odd, runs
// anything or leaves the board with another user's configuration.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/config/config.h"
#include "engine/config/profile.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string removed_text =
    "Configuration file removed from user directory. Copying the default configuration file.";

struct RecordedDialogs final : LoginDialogs {
  void error(const std::string& text) override { shown.push_back("error: " + text); }
  void info(const std::string& text) override { shown.push_back("info: " + text); }
  std::vector<std::string> shown;
};

class Provisioning : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runner_.pass_through = true;
    fallback_ = workdir_ / "fallback.conf";
    setenv("KIVO_FALLBACK_CONF", fallback_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("KIVO_FALLBACK_CONF");
    EngineTest::TearDown();
  }

  // Provisions `name` with stdout captured into `out_`.
  bool login(const std::string& name) {
    testing::internal::CaptureStdout();
    bool ok = provision_profile(name, dialogs_);
    out_ = testing::internal::GetCapturedStdout();
    return ok;
  }

  static std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path fallback_;
  RecordedDialogs dialogs_;
  std::string out_;
};

struct CopyCase {
  const char* what;
  bool profile_exists;
  bool profile_has_conf;
  bool default_present;
  // The text that must end up in the profile and in ./aac.conf.
  const char* expected_conf;
  bool info_dialog;
  const char* command_trace;  // after "COMMAND B4 IS ", or null when not traced
};

const CopyCase copy_cases[] = {
    {"new name, default present", false, false, true, "default", false, nullptr},
    {"new name, default missing", false, false, false, "fallback", true, "cp aac.conf.default users/amy/aac.conf"},
    {"existing profile with aac.conf", true, true, true, "edited", false, nullptr},
    {"existing profile without aac.conf", true, false, true, "fallback", true, "cp "},
};

TEST_F(Provisioning, CopiesForEachStateOfTheProfile) {
  for (const auto& c : copy_cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(workdir_ / "users" / "amy");
    fs::remove(workdir_ / "aac.conf");
    fs::remove(workdir_ / "aac.conf.default");
    dialogs_.shown.clear();
    write(fallback_, "label1 fallback");
    write(workdir_ / "aac.conf", "label1 previous-user");
    if (c.default_present) write(workdir_ / "aac.conf.default", "label1 default");
    if (c.profile_exists) fs::create_directories(workdir_ / "users" / "amy");
    if (c.profile_has_conf) write(workdir_ / "users" / "amy" / "aac.conf", "label1 edited");

    ASSERT_TRUE(login("amy"));

    std::string conf = std::string("label1 ") + c.expected_conf;
    EXPECT_EQ(read(workdir_ / "users" / "amy" / "aac.conf"), conf);
    EXPECT_EQ(read(workdir_ / "aac.conf"), conf);
    EXPECT_EQ(dir_name, "users/amy");
    std::vector<std::string> dialogs;
    if (c.info_dialog) dialogs.push_back("info: " + removed_text);
    EXPECT_EQ(dialogs_.shown, dialogs);
    std::string trace = "User name - amy \n";
    if (c.command_trace) trace += std::string("COMMAND B4 IS ") + c.command_trace + "\n";
    EXPECT_EQ(out_, trace);
    // The default itself is never changed by a login.
    if (c.default_present) {
      EXPECT_EQ(read(workdir_ / "aac.conf.default"), "label1 default");
    }
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(workdir_ / "users" / "amy").permissions() & fs::perms::all,
              static_cast<fs::perms>(0755 & ~mask));
  }
}

struct RefusedName {
  const char* name;
  const char* said;
};

// Besides the names that are no single folder name, the login lists users/
// word by word: a name with a blank or another character the listing splits
// on would come back as other names, each a new empty profile, and one of
// only blanks would never come back at all.
const RefusedName refused_names[] = {
    {"", "Please enter a name!!!"},
    {"a/b", "Please enter a name!!!"},
    {".", "Please enter a name!!!"},
    {"..", "Please enter a name!!!"},
    {"/", "Please enter a name!!!"},
    {"../x", "Please enter a name!!!"},
    {"ann smith", "Please enter a name without blanks!!!"},
    {" ", "Please enter a name without blanks!!!"},
    {"   ", "Please enter a name without blanks!!!"},
    {" ann", "Please enter a name without blanks!!!"},
    {"ann ", "Please enter a name without blanks!!!"},
    {"ann\tsmith", "Please enter a name without blanks!!!"},
    {"ann\nsmith", "Please enter a name without blanks!!!"},
    {"ann\rx", "Please enter a name without blanks!!!"},
    {"a\vb", "Please enter a name without blanks!!!"},
    {"a\fb", "Please enter a name without blanks!!!"},
};

TEST_F(Provisioning, RefusedNamesCreateNothing) {
  write(workdir_ / "aac.conf", "label1 previous-user");
  write(workdir_ / "aac.conf.default", "label1 default");
  auto users_before = names_in(workdir_ / "users");
  auto work_before = names_in(workdir_);
  for (const auto& refused : refused_names) {
    SCOPED_TRACE(refused.name);
    dialogs_.shown.clear();
    EXPECT_FALSE(login(refused.name));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{std::string("error: ") + refused.said});
    EXPECT_EQ(out_, "");
    EXPECT_TRUE(runner_.runs.empty());
  }
  EXPECT_EQ(names_in(workdir_ / "users"), users_before);
  EXPECT_EQ(names_in(workdir_), work_before);
  EXPECT_EQ(read(workdir_ / "aac.conf"), "label1 previous-user");
}

// Every value from the user reaches cp as one argument: a name is exactly one
// folder, and nothing it spells is run.
TEST_F(Provisioning, OddNamesMakeExactlyOneFolderAndRunNothing) {
  write(workdir_ / "aac.conf.default", "label1 default");
  for (const std::string name :
       {"my\u00a0name", "a;b", "$(id)", "it's", "\"q\"", "-rf", "*", "a`reboot`", "a|b>c", "~"}) {
    SCOPED_TRACE(name);
    auto users_before = names_in(workdir_ / "users");
    auto work_before = names_in(workdir_);
    dialogs_.shown.clear();
    runner_.runs.clear();
    ASSERT_TRUE(login(name));

    auto users_after = names_in(workdir_ / "users");
    users_before.push_back(name);
    std::sort(users_before.begin(), users_before.end());
    EXPECT_EQ(users_after, users_before);
    EXPECT_EQ(names_in(workdir_ / "users" / name), std::vector<std::string>{"aac.conf"});
    if (std::find(work_before.begin(), work_before.end(), "aac.conf") == work_before.end()) {
      work_before.push_back("aac.conf");
      std::sort(work_before.begin(), work_before.end());
    }
    EXPECT_EQ(names_in(workdir_), work_before);
    EXPECT_EQ(read(workdir_ / "aac.conf"), "label1 default");
    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_EQ(out_, "User name - " + name + " \n");
    for (const auto& run : runner_.runs) EXPECT_EQ(run.front(), "cp");
  }
}

// When the last copy fails the board must not start with the previous user's
// letters and dwell: the working directory then has no aac.conf, and the
// board reports the missing configuration.
TEST_F(Provisioning, FailedLastCopyLeavesNoConfiguration) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool info_dialog;
  };
  const Case cases[] = {
      {"profile's aac.conf is a folder", [&] { fs::create_directories(workdir_ / "users" / "amy" / "aac.conf"); },
       false},
      {"profile's aac.conf and the fallback missing",
       [&] {
         fs::create_directories(workdir_ / "users" / "amy");
         fs::remove(fallback_);
       },
       true},
      {"new name, default and fallback missing",
       [&] {
         fs::remove(workdir_ / "aac.conf.default");
         fs::remove(fallback_);
       },
       true},
      {"users/ is a plain file",
       [&] {
         fs::remove_all(workdir_ / "users");
         write(workdir_ / "users", "not a folder");
       },
       true},
      {"the profile is a plain file", [&] { write(workdir_ / "users" / "amy", "not a folder"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(workdir_ / "users");
    fs::create_directories(workdir_ / "users");
    write(workdir_ / "aac.conf.default", "label1 default");
    write(fallback_, "label1 fallback");
    write(workdir_ / "aac.conf", "label1 previous-user");
    dialogs_.shown.clear();
    c.arrange();

    EXPECT_TRUE(login("amy"));
    EXPECT_FALSE(fs::exists(workdir_ / "aac.conf"));
    if (c.info_dialog) {
      EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"info: " + removed_text});
    }
    EXPECT_EQ(read_conf_file("aac.conf"), -1);
  }
}

class ProfileListing : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runner_.pass_through = true;
    fs::remove_all(workdir_ / "users");
    fs::create_directories(workdir_ / "users");
  }
  void folder(const std::string& name) const { fs::create_directories(workdir_ / "users" / name); }
};

TEST_F(ProfileListing, NamesInListingOrder) {
  for (const char* name : {"zed", "amy", "mia", "bob"}) folder(name);
  EXPECT_EQ(list_profiles(), (std::vector<std::string>{"amy", "bob", "mia", "zed"}));
  // The listing file stays in the working directory.
  EXPECT_EQ(read(workdir_ / "temp.txt"), "amy\nbob\nmia\nzed\n");
}

TEST_F(ProfileListing, EmptyUsersFolder) { EXPECT_TRUE(list_profiles().empty()); }

TEST_F(ProfileListing, AtMostFifteenNames) {
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    std::string name = "u" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    folder(name);
    if (i < 15) expected.push_back(name);
  }
  EXPECT_EQ(list_profiles(), expected);
}

// A name that the login window could never have made does not fill a slot.
TEST_F(ProfileListing, OverlongNamesAreSkipped) {
  folder("a" + std::string(199, 'x'));
  folder("b" + std::string(13, 'x'));
  folder("c" + std::string(14, 'x'));
  folder("d");
  EXPECT_EQ(list_profiles(), (std::vector<std::string>{"b" + std::string(13, 'x'), "d"}));
}

// A folder whose name the listing would split (made by hand, or by an older
// board) is left as it is and not listed in pieces, which would each become
// a new empty profile and count towards the names that make the field
// read-only.
TEST_F(ProfileListing, FolderThatTheListingWouldSplitIsNotListed) {
  for (const char* name : {"my name", "zoe", "tab\tname", "line\nbreak", " ", "ann smith"}) folder(name);
  EXPECT_EQ(list_profiles(), (std::vector<std::string>{"zoe"}));
  for (const char* name : {"my name", "tab\tname", "line\nbreak", " ", "ann smith"}) {
    EXPECT_TRUE(fs::is_directory(workdir_ / "users" / name)) << name;
  }
}

}  // namespace
