/*
 * Packs a person's folder into one tar file and turns such a file back into a folder. Export walks
 * the folder, builds a manifest of sizes and checksums alongside the members, and writes them
 * together. Import has two steps: check_person_archive compares the archive with its manifest
 * without touching the users' folder, then import_person writes the result into a working folder
 * beside the people and swaps it in by renaming. The names of the working folders tell
 * finish_interrupted_imports how far an import got.
 */
#include "engine/transfer/person_archive.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/config/profile.h"
#include "engine/system/capped_file.h"
#include "engine/system/files.h"
#include "engine/system/text.h"
#include "engine/transfer/tar_format.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view manifest_name = "MANIFEST";
// read_manifest compares the whole first line with this, so changing it makes archives already
// written unreadable.
constexpr std::string_view manifest_heading = "kivo person archive 1";
// The longest member name the format takes.
constexpr std::size_t longest_member_name = 100;
// The login's longest name, in characters.
constexpr std::size_t longest_person_name = 10;

// The folders an import works in beside the people: a blank keeps them out
// of the login's list and can never be in a person's name.
std::string importing_name(const std::string& name) { return ".import " + name; }
// Holds the previous folder between the two renames of import_person; for that moment it is the
// person's only folder in place of the real one.
std::string aside_name(const std::string& name) { return ".before-import " + name; }

// The usual reflected CRC-32, one table lookup per byte; the table is built on the first call.
// Empty data gives 0, which hex8 writes as "00000000".
std::uint32_t crc32(std::string_view data) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (unsigned char byte : data) c = table[(c ^ byte) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::string hex8(std::uint32_t value) {
  // Eight digits and the closing null. Leading zeros stay (0x1a2b becomes "00001a2b"), because
  // read_manifest insists on eight lowercase digits and the check compares the texts.
  std::array<char, 9> text{};
  std::snprintf(text.data(), text.size(), "%08x", value);
  return text.data();
}

// A path below the person's folder that stays there: relative, of plain
// components, and one line.
bool stays_inside(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find_first_of("\n\r") != std::string_view::npos) return false;
  // The loop also runs when `at` equals the size, so that a trailing slash counts: "logs/" yields
  // "logs", then an empty part at 5, and is refused.
  for (std::size_t at = 0; at <= path.size();) {
    std::size_t end = std::min(path.find('/', at), path.size());
    std::string_view part = path.substr(at, end - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = end + 1;
  }
  return true;
}

// The limit counts characters, so a name of ten can take up to 40 bytes; the member name limit in
// export_person counts bytes.
bool acceptable_person(const std::string& name) {
  return acceptable_name(name) && characters_in(name) <= longest_person_name;
}

struct ManifestFile {
  std::uint64_t size;
  std::string crc;
};
// An empty name means that no name line has been read yet. The set and the map let read_manifest
// refuse a path listed twice.
struct Manifest {
  std::string name;
  std::set<std::string> folders;
  std::map<std::string, ManifestFile> files;
};

// The manifest's text, or why it is refused.
std::string read_manifest(const std::string& text, Manifest& m) {
  std::vector<std::string_view> lines = lines_of(text);
  if (lines.empty() || lines[0] != manifest_heading) return "it is not an archive of a person of KIVO";
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    // A second name line fails this test and falls through to the last branch, which refuses the
    // archive.
    if (line.substr(0, 5) == "name " && m.name.empty()) {
      m.name = std::string(line.substr(5));
      if (!acceptable_person(m.name)) return "the person's name in it cannot be a name of the login";
    } else if (line.substr(0, 7) == "folder ") {
      std::string path(line.substr(7));
      if (!stays_inside(path) || !m.folders.insert(path).second) return "it lists the folder " + path + " wrongly";
    } else if (line.substr(0, 5) == "file ") {
      // The path is everything after the second blank, so it may hold blanks itself. In "file 12
      // 0a1b2c3d logs/a b.txt" the blanks are at 7 and 16, and the path is "logs/a b.txt".
      std::size_t blank1 = line.find(' ', 5),
                  blank2 = blank1 == std::string_view::npos ? blank1 : line.find(' ', blank1 + 1);
      if (blank2 == std::string_view::npos) return "its list of files is damaged";
      std::string size_text(line.substr(5, blank1 - 5));
      std::string crc(line.substr(blank1 + 1, blank2 - blank1 - 1));
      std::string path(line.substr(blank2 + 1));
      // At most 12 digits, and only digits, keep std::stoull below from throwing.
      if (size_text.empty() || size_text.size() > 12 ||
          size_text.find_first_not_of("0123456789") != std::string::npos || crc.size() != 8 ||
          crc.find_first_not_of("0123456789abcdef") != std::string::npos || !stays_inside(path) ||
          m.files.count(path) != 0) {
        return "its list of files is damaged";
      }
      m.files[path] = {std::stoull(size_text), crc};
    } else {
      return "its list of files is damaged";
    }
  }
  if (m.name.empty()) return "it names no person";
  return {};
}

std::string write_error(const fs::path& path, int error) {
  return "cannot write " + path.string() + " (" + failure_text(error) + ")";
}

}  // namespace

std::string person_archive_name(const std::string& name, const std::string& iso_date) {
  return "kivo-" + name + "-" + iso_date + ".tar";
}

ExportResult export_person(const fs::path& users, const std::string& name, const fs::path& archive,
                           std::int64_t mtime) {
  ExportResult r;
  fs::path folder = users / name;
  std::error_code error;
  // symlink_status does not follow links, so a link standing in for the person's folder is not
  // exported.
  if (!acceptable_person(name) || !fs::is_directory(fs::symlink_status(folder, error))) {
    r.failure = "there is no person " + name;
    return r;
  }
  std::vector<std::string> folders, files;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string path = it->path().lexically_relative(folder).generic_string();
    fs::file_status status = it->symlink_status(error);
    // The two extra bytes are the slash after the person's name and the one that ends a folder's
    // member name. For "ann" a path may take 95 bytes: 3 + 1 + 95 + 1 = 100.
    bool usable = stays_inside(path) && name.size() + 1 + path.size() + 1 <= longest_member_name;
    if (usable && fs::is_directory(status)) {
      folders.push_back(path);
    } else if (usable && fs::is_regular_file(status)) {
      files.push_back(path);
    } else {
      r.left_out.push_back(path);
    }
  }
  if (error) {
    r.failure = "cannot read the folder of " + name + " (" + error.message() + ")";
    return r;
  }
  // Directory order is unspecified; sorting makes the same folder and `mtime` give the same member
  // order, with a folder ahead of its subfolders.
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());

  std::string manifest = std::string(manifest_heading) + "\nname " + name + "\n";
  // The manifest must be the first member, but its text is known only once the files are read, so
  // it starts empty and is filled in at the end.
  std::vector<TarMember> members{{std::string(manifest_name), {}}, {name + "/", {}}};
  for (const std::string& f : folders) {
    manifest += "folder " + f + "\n";
    members.push_back({name + "/" + f + "/", {}});
  }
  for (const std::string& f : files) {
    std::string path = (folder / f).string();
    // On an error file_size returns the largest value, so a file that cannot be measured is
    // refused here too.
    if (fs::file_size(path, error) > user_file_cap || error) {
      r.failure = "the file " + f + " of " + name + " is too large to take along";
      return r;
    }
    std::optional<std::string> content = read_regular_file(path);
    if (!content) {
      r.failure = "cannot read the file " + f + " of " + name;
      return r;
    }
    // The size and checksum are taken from the bytes just read, not from the disk again, and
    // before the content is moved into the member.
    manifest += "file " + std::to_string(content->size()) + " " + hex8(crc32(*content)) + " " + f + "\n";
    members.push_back({name + "/" + f, std::move(*content)});
  }
  members[0].content = manifest;
  if (int failed = replace_file(archive.string(), tar_file(members, mtime)); failed != 0) {
    r.failure = write_error(archive, failed);
    return r;
  }
  r.files = files.size();
  return r;
}

CheckedArchive check_person_archive(const fs::path& archive) {
  CheckedArchive c;
  std::error_code error;
  if (!fs::is_regular_file(archive, error)) {
    c.refusal = "it is not a file";
    return c;
  }
  // Tested before reading, because the whole archive is held in memory.
  if (fs::file_size(archive, error) > largest_person_archive || error) {
    c.refusal = "it is larger than a person's archive can be";
    return c;
  }
  std::optional<std::string> text = read_regular_file(archive.string());
  if (!text) {
    c.refusal = "it cannot be read";
    return c;
  }
  TarReading tar = read_tar(*text, user_file_cap);
  if (!tar.refusal.empty()) {
    c.refusal = tar.refusal;
    return c;
  }
  if (tar.members.empty() || tar.members[0].name != manifest_name) {
    c.refusal = "it is not an archive of a person of KIVO";
    return c;
  }
  Manifest m;
  if (std::string why = read_manifest(tar.members[0].content, m); !why.empty()) {
    c.refusal = why;
    return c;
  }
  std::string top = m.name + "/";
  std::set<std::string> seen;
  for (std::size_t i = 1; i < tar.members.size(); ++i) {
    TarMember& member = tar.members[i];
    // The person's own folder has no line in the manifest, so its member is passed over.
    if (member.name == top) continue;
    // A member outside the person's folder gets an empty path, which stays_inside refuses: with
    // "ann/" as top, "bob/x" becomes "". "ann/logs/" becomes "logs/" and then loses its slash, to
    // match the manifest.
    std::string path = member.name.compare(0, top.size(), top) == 0 ? member.name.substr(top.size()) : std::string();
    if (member.is_folder() && !path.empty()) path.pop_back();
    auto refuse = [&](const std::string& why) {
      // Drops the files already gathered, so that a refused archive carries no content.
      c = CheckedArchive{};
      c.refusal = why;
      return c;
    };
    if (!stays_inside(path)) return refuse("the member " + member.name + " would go outside the person's folder");
    // Files and folders share `seen`, so a file and a folder of the same path are refused as well.
    if (!seen.insert(path).second) return refuse("the member " + member.name + " is in it twice");
    if (member.is_folder()) {
      if (m.folders.count(path) == 0) return refuse("the folder " + path + " is not in its list");
      c.folders.push_back(path);
      continue;
    }
    auto listed = m.files.find(path);
    if (listed == m.files.end()) return refuse("the file " + path + " is not in its list");
    if (listed->second.size != member.content.size() || listed->second.crc != hex8(crc32(member.content))) {
      return refuse("the file " + path + " is damaged");
    }
    c.files.push_back({path, std::move(member.content)});
  }
  // The loop above starts from the members, so a listed file that has none shows up only here.
  for (const auto& [path, file] : m.files) {
    if (seen.count(path) == 0) return CheckedArchive{"the file " + path + " is missing from it", {}, {}, {}};
  }
  c.name = m.name;
  return c;
}

// Expects an archive whose refusal is empty; it does not look at that field itself.
ImportResult import_person(const fs::path& users, const CheckedArchive& checked, bool replace) {
  std::error_code error;
  fs::create_directories(users, error);
  // Must come before the test for the person: a previous import may have left their only folder
  // aside. Without this the person would seem absent, and the last step would delete that folder.
  finish_interrupted_imports(users);
  fs::path person = users / checked.name;
  fs::path importing = users / importing_name(checked.name);
  fs::path aside = users / aside_name(checked.name);
  bool exists = fs::exists(fs::symlink_status(person, error));
  if (exists && !replace) return {ImportOutcome::person_exists, {}};

  // `why` is put together before the call, so the clean-up may reuse `error` without spoiling the
  // message.
  auto fail = [&](const std::string& why) {
    fs::remove_all(importing, error);
    return ImportResult{ImportOutcome::failed, why};
  };
  fs::remove_all(importing, error);
  // create_directory also returns false when the folder is already there, so leftovers that could
  // not be removed never mix with the new files.
  if (!fs::create_directory(importing, error)) return fail("cannot make a folder in " + users.string());
  for (const std::string& folder : checked.folders) {
    fs::create_directories(importing / folder, error);
    if (error) return fail("cannot make the folder " + folder + " (" + error.message() + ")");
  }
  for (const CheckedArchive::File& file : checked.files) {
    fs::path path = importing / file.path;
    // A failure here is not tested, as writing the file into the missing folder then fails and is
    // reported.
    fs::create_directories(path.parent_path(), error);
    if (int failed = replace_file(path.string(), file.content); failed != 0) return fail(write_error(path, failed));
  }
  // From here on a crash leaves the previous folder aside or the new one in
  // place, which the next listing of the users finishes.
  if (exists) {
    // A folder cannot be renamed onto one that has content, so the previous one has to move away
    // first.
    fs::rename(person, aside, error);
    if (error) return fail("cannot move " + person.string() + " aside (" + error.message() + ")");
  }
  fs::rename(importing, person, error);
  if (error) {
    // A separate code keeps the reason of the failed rename for the message while the previous
    // folder is moved back.
    std::error_code ignored;
    if (exists) fs::rename(aside, person, ignored);
    return fail("cannot put the imported folder in place (" + error.message() + ")");
  }
  // If this removal fails the import still counts; the next finish_interrupted_imports finds the
  // person in place and tries again.
  fs::remove_all(aside, error);
  return {ImportOutcome::imported, {}};
}

void finish_interrupted_imports(const fs::path& users) {
  std::error_code error;
  // The names are gathered first, since removing or renaming entries during the walk could change
  // what the iterator returns.
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(users, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  for (const fs::path& entry : entries) {
    std::string name = entry.filename().string();
    std::error_code ignored;
    // A folder under this name was never renamed into place, so it may be incomplete and is
    // dropped. After a crash between the two renames both working folders exist: this one goes,
    // and the one set aside returns.
    if (name.rfind(importing_name(""), 0) == 0) {
      fs::remove_all(entry, ignored);
    } else if (name.rfind(aside_name(""), 0) == 0) {
      // Cuts off the 15 bytes of the prefix: ".before-import ann" gives "ann". If that person
      // exists the new folder arrived and the old one can go; if not, the old one is renamed back.
      fs::path person = users / name.substr(aside_name("").size());
      if (fs::exists(fs::symlink_status(person, ignored))) {
        fs::remove_all(entry, ignored);
      } else {
        fs::rename(entry, person, ignored);
      }
    }
  }
}
