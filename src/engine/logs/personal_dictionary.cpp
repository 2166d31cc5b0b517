#include "engine/logs/personal_dictionary.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "engine/logs/dictionary_lines.h"
#include "engine/logs/log_folder.h"
#include "engine/system/capped_file.h"
#include "engine/system/failure_notice.h"
#include "engine/system/files.h"
#include "engine/system/process_runner.h"
#include "engine/system/stop_request.h"
#include "engine/system/working_directory.h"

namespace {

void say_failure(FailureNotice& dictionary_notice, const std::string& dict, const char* doing, int error) {
  std::string why = failure_text(error);
  if (error == ELOOP || error == not_a_regular_file) why += ", left as it is";
  dictionary_notice.failed("cannot " + std::string(doing) + " the dictionary " + dict + " (" + why +
                           "); new lines are not added to it until it can be written");
}

// The texts of the folder's files but the dictionary, whose lines it holds
// itself; nothing when one cannot be read, which is left to sort to say.
std::optional<std::vector<std::string>> texts_of(const WorkingDirectory& dir, const std::vector<std::string>& files,
                                                 const std::string& dict, LeftOutFiles& left_out) {
  std::vector<std::string> texts;
  for (const auto& path : files) {
    if (path == dict) continue;
    auto text = read_capped_file(dir, path, left_out);
    if (!text) return std::nullopt;
    texts.push_back(std::move(*text));
  }
  return texts;
}

}  // namespace

int PersonalDictionary::update(const std::string& log_dir) {
  FailureNotice& dictionary_notice = notice_;
  std::string folder = log_dir + "/logs/";
  std::string dict_path = folder + "dict.txt";

  // The dictionary is read and appended to through one descriptor, so the
  // lines compared are those of the file written.
  AppendFile dict;
  if (int error = dict.open(dir_.at(dict_path)); error != 0) {
    say_failure(dictionary_notice, dict_path, "write to", error);
    return 0;
  }
  // A dictionary past the cap is not read: it is said, and no line is added
  // to it.
  if (!within_user_file_cap(dir_, dict_path, left_out_)) return 0;
  auto known = read_capped_file(dict.fd(), dict_path, left_out_);
  if (!known) {
    // A file that may be written but not read was opened write-only.
    say_failure(dictionary_notice, dict_path, "read", errno == EBADF ? EACCES : errno);
    return 0;
  }

  // The new lines: those of the folder's files that dict.txt does not hold
  // yet, in sort's order; worked out in the program where it can be sure of
  // the programs' answer.
  // A file past the cap is left out here and from sort's arguments alike,
  // so that the dictionary never depends on which of the two took it in.
  auto files = files_within_user_file_cap(dir_, log_files(dir_, folder, unreadable_), left_out_);
  auto texts = texts_of(dir_, files, dict_path, left_out_);
  std::optional<std::string> added = texts ? lines_new_to_dictionary(*texts, *known) : std::nullopt;
  bool collected = added.has_value();
  if (!added) {
    // The distinct lines of the whole folder. sort reads the files itself,
    // so no cat is needed in front of it.
    Argv collect = {"sort", "--"};
    collect.insert(collect.end(), files.begin(), files.end());
    if (files.empty()) collect.push_back("/dev/null");
    collected = dir_.run_pipeline({{collect, {"uniq"}}, {"ref1.txt"}}).complete_after_first();
    // Those of ref1.txt that dict.txt lacks, in ref1.txt's sorted order.
    added = lines_not_in_dictionary(collected ? read_file(dir_.at("ref1.txt")) : std::string(), *known);
  }
  std::string ref2 = std::move(*added);

  // Nothing is appended when a scratch file could not be written (a full
  // disk): the lines are not lost, the next update finds them again.
  if (!collected || !write_file(dir_.at("ref2.txt"), ref2)) {
    ref2.clear();
    if (!stop_.requested()) {
      dictionary_notice.failed("cannot bring the dictionary " + dict_path +
                               " up to date: its scratch files in the working directory could not be written; "
                               "it is tried again with the next word");
    }
  }
  if (!ref2.empty()) {
    if (int error = dict.append(ref2); error != 0) {
      say_failure(dictionary_notice, dict_path, "write to", error);
    } else {
      dictionary_notice.cleared();
    }
  }
  remove_file(dir_.at("ref1.txt"));
  remove_file(dir_.at("ref2.txt"));
  return 0;
}

void PersonalDictionary::touch(const std::string& path) {
  struct stat st {};
  if (lstat(dir_.at(path).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    say_failure(notice_, path, "write to", S_ISLNK(st.st_mode) ? ELOOP : not_a_regular_file);
    return;
  }
  dir_.run({"touch", path});
}
