// A person's folder taken to another PC in one file: what comes back must be
// the same person, and an archive from elsewhere must change nothing unless
// it holds exactly a person's files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/system/files.h"
#include "engine/transfer/person_archive.h"
#include "engine/transfer/tar_format.h"

namespace fs = std::filesystem;

namespace {

// Every file and folder below `top`, with a file's content ("/" for a folder).
std::map<std::string, std::string> tree(const fs::path& top) {
  // The map sorts by path, so two trees compare equal whatever order the directory is walked in.
  std::map<std::string, std::string> found;
  // Iterating over a missing folder would throw; here it counts as an empty tree.
  if (!fs::exists(top)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    // Names are relative to the top, so the same person under two different users folders gives
    // equal maps.
    std::string name = fs::relative(entry.path(), top).generic_string();
    found[name] = entry.is_directory() ? "/" : read_file(entry.path().string());
  }
  return found;
}

// Gives each test a fresh temporary folder with the person ann, a second users folder to import
// into, which does not exist until something is put there, and a place for the archive.
class PersonArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kivo-archive-XXXXXX";
    dir_ = mkdtemp(pattern);
    put("home/users/ann/aac.conf", "label1 ABC\nmode spell\ntime 2.5\n");
    put("home/users/ann/logs/20-Dec-2026", "W HELLO\nD  hello-there\n");
    put("home/users/ann/logs/dict.txt", "W HELLO\nD  hello-there\n");
    put("home/users/ann/journal/2026-12-20.tsv", "08:00:01.000\tselect\tgroup\n");
    // No file lies in this folder, so it comes back only if the archive carries folders as entries
    // of their own.
    fs::create_directories(dir_ / "home/users/ann/empty");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The name is relative to the test's folder; missing parent folders are made first, so a test
  // can place a file for a person who does not exist yet.
  void put(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    write_file((dir_ / name).string(), text);
  }
  fs::path users() const { return dir_ / "home/users"; }
  fs::path elsewhere() const { return dir_ / "elsewhere/users"; }
  fs::path archive() const { return dir_ / "stick/kivo-ann-2027-01-03.tar"; }

  ExportResult export_ann() {
    fs::create_directories(archive().parent_path());
    return export_person(users(), "ann", archive(), 1767225600);
  }

  // Root of every path the helpers return; set in SetUp and removed with all its content in
  // TearDown.
  fs::path dir_;
};

TEST_F(PersonArchive, ExportedThenImportedIsTheSamePerson) {
  ExportResult made = export_ann();
  ASSERT_EQ(made.failure, "");
  // The settings, two logs and one journal day; folders are not counted.
  EXPECT_EQ(made.files, 4u);
  EXPECT_TRUE(made.left_out.empty());
  CheckedArchive checked = check_person_archive(archive());
  ASSERT_EQ(checked.refusal, "");
  EXPECT_EQ(checked.name, "ann");
  ImportResult imported = import_person(elsewhere(), checked, false);
  ASSERT_EQ(imported.outcome, ImportOutcome::imported) << imported.failure;
  EXPECT_EQ(tree(elsewhere() / "ann"), tree(users() / "ann"));
  // The whole tree holds one entry more than ann's own: the folder "ann" itself. A working folder
  // left beside it would raise the count.
  EXPECT_EQ(tree(elsewhere()).size(), tree(elsewhere() / "ann").size() + 1);  // nothing left beside the person
}

TEST_F(PersonArchive, LinksAndSpecialFilesAreLeftOutAndSaid) {
  fs::create_symlink("/etc/passwd", users() / "ann" / "logs" / "stolen");
  ExportResult made = export_ann();
  ASSERT_EQ(made.failure, "");
  // The path is told relative to the person's folder, and the export still succeeds.
  EXPECT_EQ(made.left_out, std::vector<std::string>{"logs/stolen"});
  CheckedArchive checked = check_person_archive(archive());
  ASSERT_EQ(checked.refusal, "");
  for (const auto& file : checked.files) EXPECT_NE(file.path, "logs/stolen");
}

TEST_F(PersonArchive, APersonWhoIsThereIsReplacedOnlyWhenAsked) {
  ASSERT_EQ(export_ann().failure, "");
  put("elsewhere/users/ann/aac.conf", "mode word\n");
  put("elsewhere/users/ann/logs/dict.txt", "W OTHER\n");
  // Taken before the refused import, to show that an import without leave to replace touches
  // nothing.
  auto before = tree(elsewhere());
  CheckedArchive checked = check_person_archive(archive());
  EXPECT_EQ(import_person(elsewhere(), checked, false).outcome, ImportOutcome::person_exists);
  EXPECT_EQ(tree(elsewhere()), before);
  EXPECT_EQ(import_person(elsewhere(), checked, true).outcome, ImportOutcome::imported);
  EXPECT_EQ(tree(elsewhere() / "ann"), tree(users() / "ann"));
  EXPECT_EQ(tree(elsewhere()).size(), tree(elsewhere() / "ann").size() + 1);  // the old one is not kept aside
}

TEST_F(PersonArchive, AnImportCutShortIsFinishedAtTheNextListing) {
  // Moved aside, the new folder never came: the old one comes back.
  put("elsewhere/users/.before-import ann/aac.conf", "mode word\n");
  // A half-written import is never completed from what is there; it is dropped, and the old folder
  // alone decides what ann gets back.
  put("elsewhere/users/.import ann/aac.conf", "half");
  // Moved aside and the new one in place: the old one goes.
  put("elsewhere/users/.before-import bob/aac.conf", "old\n");
  put("elsewhere/users/bob/aac.conf", "new\n");
  finish_interrupted_imports(elsewhere());
  // The comparison covers the whole users folder, so it also proves that the helper folders of
  // both people are gone.
  EXPECT_EQ((std::map<std::string, std::string>{
                {"ann", "/"}, {"ann/aac.conf", "mode word\n"}, {"bob", "/"}, {"bob/aac.conf", "new\n"}}),
            tree(elsewhere()));
}

// A header of the archive changed in place, its checksum made right again.
std::string with_header_field(std::string tar, std::size_t header_at, std::size_t field_at, const std::string& value) {
  // Replaces as many bytes as the value has, so the archive keeps its length and later offsets
  // stay valid.
  tar.replace(header_at + field_at, value.size(), value);
  // The tar checksum is summed with its own eight bytes taken as blanks, so they are blanked
  // before the loop.
  tar.replace(header_at + 148, 8, "        ");
  unsigned sum = 0;
  // Without the cast, bytes above 127 could count as negative where char is signed.
  for (std::size_t i = 0; i < 512; ++i) sum += static_cast<unsigned char>(tar[header_at + i]);
  char text[8];
  std::snprintf(text, sizeof text, "%06o", sum);
  // Copies six octal digits and the terminating zero; the eighth byte keeps its blank. The largest
  // sum, 512 * 255 = 130560, is 377000 in octal and fits the six digits.
  tar.replace(header_at + 148, 7, text, 7);
  return tar;
}

TEST_F(PersonArchive, HostileArchivesAreRefusedWithNothingChanged) {
  // The 10 is the length of "mode word\n", the content that good_member gives each file.
  const std::string manifest = "kivo person archive 1\nname ann\nfile 10 504c41ff aac.conf\n";
  auto good_member = [](const std::string& name) { return TarMember{name, "mode word\n"}; };
  auto tar = [](std::vector<TarMember> members) { return tar_file(members, 0); };
  // The manifest is 57 bytes and fills one block, so the file's header starts at 512 + 512 + 512 =
  // 1536: manifest header, manifest content, folder header.
  const std::string good = tar({{"MANIFEST", manifest}, {"ann/", ""}, good_member("ann/aac.conf")});
  // Offsets in `good`: the manifest's header, the folder's, the file's.
  const std::size_t file_header = 512 + 512 * ((manifest.size() + 511) / 512) + 512;
  struct Case {
    const char* what;
    std::function<std::string()> archive;
  };
  // The header cases start from the good archive and mend the checksum, so a refusal cannot come
  // from a stale sum. The bad checksum case changes a name byte directly for that very reason.
  const Case cases[] = {
      {"a symbolic link", [&] { return with_header_field(good, file_header, 156, "2"); }},
      {"a hard link", [&] { return with_header_field(good, file_header, 156, "1"); }},
      {"a device", [&] { return with_header_field(good, file_header, 156, "3"); }},
      {"an extended header", [&] { return with_header_field(good, file_header, 156, "x"); }},
      {"a link target", [&] { return with_header_field(good, file_header, 157, "/etc/passwd"); }},
      {"a huge size", [&] { return with_header_field(good, file_header, 124, "77777777777"); }},
      {"a bad checksum", [&] { return std::string(good).replace(file_header, 1, "b"); }},
      {"cut short", [&] { return good.substr(0, file_header + 512); }},
      {"not tar", [] { return std::string(2048, 'x'); }},
      {"a path out with ..",
       [&] {
         // The outside path is both listed and present with the right size, so the mismatch checks
         // cannot be what refuses it.
         return tar({{"MANIFEST", manifest + "file 10 504c41ff ../../evil\n"},
                     good_member("ann/aac.conf"),
                     good_member("ann/../../evil")});
       }},
      {"a member out with ..",
       [&] {
         return tar({{"MANIFEST", manifest}, good_member("ann/aac.conf"), good_member("ann/logs/../../../x")});
       }},
      {"an absolute path",
       [&] {
         return tar({{"MANIFEST", manifest}, good_member("ann/aac.conf"), good_member("/etc/x")});
       }},
      {"another person's file",
       [&] {
         return tar({{"MANIFEST", manifest}, good_member("ann/aac.conf"), good_member("bob/aac.conf")});
       }},
      {"another person's folder",
       [&] {
         return tar({{"MANIFEST", manifest}, good_member("ann/aac.conf"), {"bob/", ""}});
       }},
      {"a file not listed",
       [&] {
         return tar({{"MANIFEST", manifest}, good_member("ann/aac.conf"), good_member("ann/logs/x")});
       }},
      {"a listed file missing",
       [&] {
         return tar({{"MANIFEST", manifest}});
       }},
      {"a file twice",
       [&] {
         return tar({{"MANIFEST", manifest}, good_member("ann/aac.conf"), good_member("ann/aac.conf")});
       }},
      {"a damaged file",
       [&] {
         // Also ten bytes long, so only a check of the content can tell it from the listed file.
         return tar({{"MANIFEST", manifest}, {"ann/aac.conf", "mode spel\n"}});
       }},
      {"a size that differs",
       [&] {
         // One line feed more than listed: 11 bytes against 10.
         return tar({{"MANIFEST", manifest}, {"ann/aac.conf", "mode word\n\n"}});
       }},
      {"no manifest", [&] { return tar({good_member("ann/aac.conf")}); }},
      {"a name the login refuses",
       [&] {
         return tar({{"MANIFEST", "kivo person archive 1\nname a b\n"}, good_member("a b/aac.conf")});
       }},
      {"a name that is a path",
       [&] {
         return tar({{"MANIFEST", "kivo person archive 1\nname ..\n"}});
       }},
      {"a name too long",
       [&] {
         // The name has eleven characters.
         return tar({{"MANIFEST", "kivo person archive 1\nname elevenchars\n"}});
       }},
      {"no name",
       [&] {
         return tar({{"MANIFEST", "kivo person archive 1\n"}});
       }},
  };
  // Bob exists at the destination, so the snapshot would show any harm done to him by the cases
  // that name him.
  put("elsewhere/users/bob/aac.conf", "mode word\n");
  auto before = tree(dir_);
  for (const Case& c : cases) {
    std::string hostile = c.archive();
    write_file((dir_ / "hostile.tar").string(), hostile);
    CheckedArchive checked = check_person_archive(dir_ / "hostile.tar");
    EXPECT_NE(checked.refusal, "") << c.what;
    // A refused archive must also hand out no files, so that nothing is left for an import to
    // write.
    EXPECT_TRUE(checked.files.empty()) << c.what;
  }
  // The snapshot was taken before this file existed, so it has to go before the trees are
  // compared.
  fs::remove(dir_ / "hostile.tar");
  EXPECT_EQ(tree(dir_), before);
  // The good archive of the cases is taken: the refusals are the cases' own.
  write_file((dir_ / "good.tar").string(), good);
  EXPECT_EQ(check_person_archive(dir_ / "good.tar").refusal, "");
}

TEST_F(PersonArchive, AnArchiveTooLargeIsRefusedUnread) {
  write_file((dir_ / "huge.tar").string(), "");
  fs::resize_file(dir_ / "huge.tar", largest_person_archive + 1);  // sparse: no room taken
  // The exact text matters: a file of zeros would be refused on other grounds if it were read, and
  // this wording shows that its size decided.
  EXPECT_EQ(check_person_archive(dir_ / "huge.tar").refusal, "it is larger than a person's archive can be");
}

}  // namespace
