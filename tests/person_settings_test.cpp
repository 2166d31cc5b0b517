// A person's aac.conf as the settings window opens and saves it, beside
// other programs and broken saves: a save killed on its way leaves a
// temporary file that the next open or login removes; a file made read-only
// or changed by another program is never overwritten without a word; a file
// beyond the cap of the user's files is not read into the window. And the
// journal: a lowered "journal_days" removes days only once it has been in
// force at a start.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/config/person_settings.h"
#include "engine/config/profile.h"
#include "engine/journal/days_in_force.h"
#include "engine/journal/format.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

struct NoDialogs final : LoginDialogs {
  void error(const std::string&) override {}
  void info(const std::string&) override {}
};

class PersonSettingsFile : public EngineTest {
 protected:
  std::vector<std::string> names_in(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(at(folder))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PersonSettingsFile, WhatAKilledSaveLeftGoesAtTheNextOpenAndLogin) {
  struct Case {
    const char* what;
    bool by_login;
  };
  for (const Case& c : {Case{"the window opens", false}, Case{"the person logs in", true}}) {
    SCOPED_TRACE(c.what);
    write("users/ann/aac.conf", "time 2\n");
    write("users/ann/.aac.conf.Ab12Cd", "time");
    write("users/ann/.aac.conf.notours", "kept: no save names a file so");
    if (c.by_login) {
      NoDialogs dialogs;
      testing::internal::CaptureStdout();
      ASSERT_TRUE(provision_profile("ann", dialogs));
      testing::internal::GetCapturedStdout();
    } else {
      EXPECT_EQ(open_person_settings(engine_.dir(), "ann").text, "time 2\n");
    }
    EXPECT_EQ(names_in("users/ann"), (std::vector<std::string>{".aac.conf.notours", "aac.conf"}));
    fs::remove_all(at("users/ann"));
  }
}

TEST_F(PersonSettingsFile, AReadOnlyFileIsLeftAsItIsAndSaid) {
  write("users/ann/aac.conf", "time 2\n");
  chmod(at("users/ann/aac.conf").c_str(), 0444);
  EXPECT_EQ(save_person_settings(engine_.dir(), "ann", "time 3\n"),
            "users/ann/aac.conf is read-only; it is left as it is. Make it writable to save settings.");
  EXPECT_EQ(read("users/ann/aac.conf"), "time 2\n");
  EXPECT_EQ(names_in("users/ann"), (std::vector<std::string>{"aac.conf"}));
}

TEST_F(PersonSettingsFile, AChangeByAnotherProgramIsFound) {
  write("users/ann/aac.conf", "time 2\n");
  PersonSettings opened = open_person_settings(engine_.dir(), "ann");
  EXPECT_FALSE(changed_since(engine_.dir(), "ann", opened));
  write("users/ann/aac.conf", "time 2\nnext 4\n");
  auto now = changed_since(engine_.dir(), "ann", opened);
  ASSERT_TRUE(now);
  EXPECT_EQ(now->text, "time 2\nnext 4\n");

  PersonSettings from_default = open_person_settings(engine_.dir(), "newcomer");
  EXPECT_FALSE(changed_since(engine_.dir(), "newcomer", from_default));
  write("users/newcomer/aac.conf", from_default.text);
  EXPECT_TRUE(changed_since(engine_.dir(), "newcomer", from_default)) << "a file made meanwhile is a change";
}

TEST_F(PersonSettingsFile, AFileBeyondTheCapIsNotReadIntoTheWindow) {
  write("users/ann/aac.conf", "time 2\n");
  // Sparse: no room on the disk, and beyond the cap all the same.
  fs::resize_file(at("users/ann/aac.conf"), 65 * 1024 * 1024);
  testing::internal::CaptureStderr();
  PersonSettings opened = open_person_settings(engine_.dir(), "ann");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(opened.text, "");
  EXPECT_NE(opened.problem, "");
}

class JournalDaysInForce : public EngineTest {
 protected:
  // Journal days for each of the `count` days up to today.
  void write_days(int count) {
    for (int i = 0; i < count; ++i) {
      write(folder() /
                journal_file_name(std::chrono::year_month_day(std::chrono::sys_days(today_) - std::chrono::days(i))),
            "x\n");
    }
  }
  int days_kept() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()));
  }
  fs::path folder() const { return at("users/ann/journal"); }
  void start(int days) { remove_journals_past_days_in_force(folder().string(), days, today_); }

  std::chrono::year_month_day today_{std::chrono::year(2027) / 1 / 3};
};

TEST_F(JournalDaysInForce, ATypoMendedAtTheNextVisitLosesNothing) {
  write_days(30);
  start(40);
  start(4);
  EXPECT_EQ(days_kept(), 30) << "4 for 40: kept at the first start with it";
  start(40);
  EXPECT_EQ(days_kept(), 30) << "mended at the next visit: nothing lost";
  start(4);
  start(4);
  EXPECT_EQ(days_kept(), 5) << "in force at a whole start: the days go";
  EXPECT_FALSE(fs::exists(folder() / ".journal-days-in-force")) << "the journal folder holds days only";
}

}  // namespace
