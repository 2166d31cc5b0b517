// A person's folder (users/NAME: settings, logs, journal) as one file to take
// to another PC or keep on a USB stick: a tar archive whose first member,
// "MANIFEST", names the person and lists every file with its size and CRC-32.
// An import is checked whole before anything is changed, never replaces a
// person unless asked, and keeps the person's previous folder aside until the
// new one is in place, so that an import cut short (a crash, a pulled stick)
// loses nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The largest archive an import reads: a person's files are capped at 64 MB
// each, and the board keeps their logs small.
inline constexpr std::uint64_t largest_person_archive = 512ull * 1024 * 1024;

// The archive's file name for the person `name` on the day `iso_date`
// ("kivo-ann-2027-01-03.tar").
std::string person_archive_name(const std::string& name, const std::string& iso_date);

// Writes the folder `users / name` as an archive to `archive` (replaced whole,
// or left as it was). Empty, or why it could not be made. Links and other
// special files in the folder are left out, and so said.
struct ExportResult {
  std::string failure;
  std::vector<std::string> left_out;  // names of links and special files
  std::size_t files = 0;
};
ExportResult export_person(const std::filesystem::path& users, const std::string& name,
                           const std::filesystem::path& archive, std::int64_t mtime);

// An archive read and checked: the person it holds and their files.
struct CheckedArchive {
  std::string refusal;  // empty when it may be imported
  std::string name;
  struct File {
    std::string path;  // below the person's folder: "logs/dict.txt"
    std::string content;
  };
  std::vector<File> files;
  std::vector<std::string> folders;  // below the person's folder, "logs"
};
CheckedArchive check_person_archive(const std::filesystem::path& archive);

enum class ImportOutcome { imported, person_exists, failed };
struct ImportResult {
  ImportOutcome outcome;
  std::string failure;
};

// Puts the checked person into `users`. A person of that name who is there
// is replaced only when `replace` is true; else nothing changes and the
// outcome says so.
ImportResult import_person(const std::filesystem::path& users, const CheckedArchive& checked, bool replace);

// Mends what an import cut short left in `users`: a person moved aside whose
// new folder never came is put back; one whose new folder came is let go; a
// half-written new folder is removed. Called before the users are listed.
void finish_interrupted_imports(const std::filesystem::path& users);
