// The login's copies of a configuration when the disk is full: cp makes the
// file and then cannot fill it. A cut copy never stands as a profile's or the
// board's aac.conf; the board then meets a missing configuration, never the
// built-in settings. First through a runner that fails chosen copies the way
// cp fails, then on a real full disk (a small tmpfs; needs the right to
// mount, skipped without it).
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/config/config.h"
#include "engine/config/profile.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

struct SilentDialogs final : LoginDialogs {
  void error(const std::string& text) override { shown.push_back(text); }
  void info(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// cp as it runs on a full disk for the copies whose numbers (from 1) are in
// `failing`: the file is made, only part of it written, and cp fails.
class FullDiskCopies final : public ProcessRunner {
 public:
  explicit FullDiskCopies(std::set<int> failing) : failing_(std::move(failing)) {}
  int run(const Argv& argv, Limit limit, const RunPlace& place) override {
    if (argv.front() != "cp" || !failing_.count(++copies_)) return spawning_runner().run(argv, limit, place);
    fs::path made = argv[2];
    if (fs::is_directory(made)) made /= fs::path(argv[1]).filename();
    std::string content = read(argv[1]);
    write(made, content.substr(0, content.size() / 2));
    return 1;
  }
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) override {
    return spawning_runner().run_pipelines(pipelines, limit, place);
  }

 private:
  static std::string read(const fs::path& p) {
    std::string out;
    if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
      for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
      std::fclose(f);
    }
    return out;
  }
  static void write(const fs::path& p, const std::string& text) {
    if (std::FILE* f = std::fopen(p.c_str(), "wb")) {
      std::fputs(text.c_str(), f);
      std::fclose(f);
    }
  }
  std::set<int> failing_;
  int copies_ = 0;
};

class FullDiskLogin : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setenv("KIVO_FALLBACK_CONF", (workdir_ / "fallback.conf").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("KIVO_FALLBACK_CONF");
    EngineTest::TearDown();
  }

  // The configuration the board reads after the login, as the board start
  // reads it: its result, and the log line it writes.
  int board_reads_configuration() {
    int response = read_conf_file("aac.conf");
    log_conf_error(response);
    return response;
  }

  SilentDialogs dialogs_;
};

const char* const own_conf = "label1 OWN time 2\n";
const char* const default_conf = "label1 DEF time 1\n";
const char* const fallback_conf = "label1 FBK time 1\n";

struct Case {
  const char* what;
  bool profile_folder;
  bool own_conf_there;
  std::set<int> failing;     // which cp runs fail, from 1
  const char* profile_conf;  // what the profile's aac.conf holds then; nullptr: none
  const char* board_conf;    // what ./aac.conf holds then; nullptr: none
};

const Case cases[] = {
    {"returning user: the copy for the board fails", true, true, {1}, own_conf, nullptr},
    {"returning user: nothing fails", true, true, {}, own_conf, own_conf},
    {"new profile: the first copy fails, the fallback is copied", false, false, {1}, fallback_conf, fallback_conf},
    {"new profile: the first and second copies fail", false, false, {1, 2}, nullptr, nullptr},
    {"new profile: the copy for the board fails", false, false, {2}, default_conf, nullptr},
    {"profile that lost its aac.conf: the fallback copy fails", true, false, {1}, nullptr, nullptr},
};

TEST_F(FullDiskLogin, ACutCopyNeverStands) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(workdir_ / "users" / "amy");
    write(workdir_ / "aac.conf", "label1 PREV time 1\n");
    write(workdir_ / "aac.conf.default", default_conf);
    write(workdir_ / "fallback.conf", fallback_conf);
    if (c.profile_folder) fs::create_directories(workdir_ / "users" / "amy");
    if (c.own_conf_there) write(workdir_ / "users" / "amy" / "aac.conf", own_conf);
    FullDiskCopies runner(c.failing);
    set_processes(&runner);
    ASSERT_TRUE(provision_profile("amy", dialogs_));
    set_processes(&runner_);

    fs::path profile_conf = workdir_ / "users" / "amy" / "aac.conf";
    EXPECT_EQ(fs::exists(profile_conf), c.profile_conf != nullptr);
    if (c.profile_conf) {
      EXPECT_EQ(read(profile_conf), c.profile_conf);
    }
    EXPECT_EQ(fs::exists(workdir_ / "aac.conf"), c.board_conf != nullptr);
    if (c.board_conf) {
      EXPECT_EQ(read(workdir_ / "aac.conf"), c.board_conf);
      EXPECT_EQ(board_reads_configuration(), conf_ok);
    } else {
      EXPECT_EQ(board_reads_configuration(), conf_cannot_open);
    }
  }
}

// A tmpfs of 64K, filled up, as the working directory.
class RealFullDisk : public FullDiskLogin {
 protected:
  void SetUp() override {
    FullDiskLogin::SetUp();
    disk_ = workdir_ / "disk";
    fs::create_directories(disk_);
    if (mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    mounted_ = true;
    runner_.pass_through = true;
    write(disk_ / "aac.conf.default", default_conf);
    write(disk_ / "users" / "amy" / "aac.conf", own_conf);
  }
  void TearDown() override {
    if (mounted_) umount(disk_.c_str());
    FullDiskLogin::TearDown();
  }

  // The login and the board's reading with the full disk as the working
  // directory; the board's log stays on the other disk.
  bool provision_profile(const std::string& name, LoginDialogs& dialogs) {
    return ::provision_profile(on_disk_, engine_.trace(), name, dialogs);
  }
  int board_reads_configuration() {
    int response = ::read_conf_file(engine_.config(), on_disk_, "aac.conf");
    log_conf_error(response);
    return response;
  }

  // Fills the disk to its last byte. (A previous user's aac.conf would give
  // its block back when the login removes it.)
  void fill() const {
    int fd = open((disk_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    close(fd);
  }

  fs::path disk_;
  WorkingDirectory on_disk_{workdir_ / "disk", runner_, &engine_.stop()};
  bool mounted_ = false;
};

TEST_F(RealFullDisk, ReturningUserMeetsAMissingConfigurationNotTheBuiltInOne) {
  fill();
  ASSERT_TRUE(provision_profile("amy", dialogs_));
  EXPECT_FALSE(fs::exists(disk_ / "aac.conf"));
  EXPECT_EQ(read(disk_ / "users" / "amy" / "aac.conf"), own_conf);
  EXPECT_EQ(board_reads_configuration(), conf_cannot_open);
  // The log folder is on another disk here, so the reason is written.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Error: Can not open config file aac.conf"}));
}

TEST_F(RealFullDisk, NewProfileGetsNoCutConfiguration) {
  fill();
  ASSERT_TRUE(provision_profile("bob", dialogs_));
  EXPECT_FALSE(fs::exists(disk_ / "users" / "bob" / "aac.conf"));
  EXPECT_FALSE(fs::exists(disk_ / "aac.conf"));
  EXPECT_EQ(board_reads_configuration(), conf_cannot_open);
}

// What the faults above are about: without the full disk the same login
// copies the person's own settings.
TEST_F(RealFullDisk, WithRoomTheOwnSettingsAreCopied) {
  ASSERT_TRUE(provision_profile("amy", dialogs_));
  EXPECT_EQ(read(disk_ / "aac.conf"), own_conf);
  EXPECT_EQ(board_reads_configuration(), conf_ok);
  EXPECT_EQ(wait_time, 2000);
}

// A working directory on a file system that went read-only (what a failing
// card turns into): the previous user's aac.conf cannot be removed nor
// replaced, yet the board must not start with it; the login says in a dialog
// that nothing can be written there.
class ReadOnlyDisk : public RealFullDisk {
 protected:
  void SetUp() override {
    RealFullDisk::SetUp();
    if (IsSkipped()) return;
    write(disk_ / "aac.conf", previous_conf);
    ASSERT_EQ(mount("tmpfs", disk_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
  }

  static constexpr const char* previous_conf = "label1 PREV time 3\n";
};

TEST_F(ReadOnlyDisk, NoOtherUsersSettingsAndTheCarerIsTold) {
  for (const char* name : {"amy", "bob"}) {
    SCOPED_TRACE(name);
    dialogs_.shown.clear();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(provision_profile(name, dialogs_));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read(disk_ / "aac.conf"), previous_conf) << "it cannot be removed";
    EXPECT_EQ(board_reads_configuration(), conf_cannot_open);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(
        dialogs_.shown[0].rfind("KIVO cannot write its folder " + disk_.string() + " (Read-only file system).", 0), 0u)
        << dialogs_.shown[0];
    EXPECT_NE(said.find("kivo: cannot write the working directory " + disk_.string() + " (Read-only file system)"),
              std::string::npos)
        << said;
  }
}

// The working directory can be written but the person's folder cannot: the
// board starts with the person's own settings, and the carer is told at the
// login that nothing written is kept.
TEST_F(FullDiskLogin, AProfileFolderThatCannotBeWrittenIsSaidAtTheLogin) {
  fs::path amy = workdir_ / "users" / "amy";
  fs::create_directories(amy);
  if (mount("tmpfs", amy.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  runner_.pass_through = true;
  write(amy / "aac.conf", own_conf);
  write(workdir_ / "aac.conf", "label1 PREV time 3\n");
  ASSERT_EQ(mount("tmpfs", amy.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
  testing::internal::CaptureStderr();
  bool provisioned = provision_profile("amy", dialogs_);
  std::string said = testing::internal::GetCapturedStderr();
  umount(amy.c_str());
  EXPECT_TRUE(provisioned);
  EXPECT_EQ(read(workdir_ / "aac.conf"), own_conf);
  EXPECT_EQ(dialogs_.shown,
            (std::vector<std::string>{"KIVO cannot write the folder users/amy (Read-only file system). Nothing written "
                                      "on the board is kept."}));
  EXPECT_NE(said.find("kivo: cannot write the folder users/amy (Read-only file system)"), std::string::npos) << said;
}

}  // namespace
