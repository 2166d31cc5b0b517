// kivo-progress: the carer's progress report from a user's timing journal,
// in a window or, for clinicians and scripts, as JSON, CSV, PNG or SVG.
#include <gtk/gtk.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/journal/clock.h"
#include "engine/progress/export.h"
#include "engine/progress/report.h"
#include "engine/system/files.h"
#include "engine/system/help_option.h"
#include "gtk/x_errors.h"
#include "tools/progress/person_folder.h"
#include "tools/progress/plot_files.h"
#include "tools/progress/progress_window.h"

namespace {

// Shown after every refusal and handed to answer_help_or_version; the period's limits and default
// are repeated in days_from and Options and must change with them.
constexpr const char* usage =
    "usage: kivo-progress [--users DIR] --user NAME|DIR [--days N] [--json | --csv | --png FILE | --svg FILE]\n"
    "       kivo-progress [--users DIR] [--user NAME|DIR] [--days N]\n"
    "       kivo-progress --help | -h | --version\n"
    "  The progress report of a person who uses KIVO, from their timing journal.\n"
    "  --user NAME is the person of that name in the folder --users DIR, or in\n"
    "  the users/ of the board's working directory ($KIVO_HOME, or\n"
    "  ~/.local/share/kivo); --user DIR is the person's folder itself\n"
    "  (users/<name> in a working directory).\n"
    "  --days N is the period, 1 to 3660 days up to today, 30 unless given.\n"
    "  --json and --csv write the figures to standard output, --png and --svg\n"
    "  the report as a page to FILE. Without them the report opens in a window,\n"
    "  listing the users in the folder --users DIR (by default ./users, or the\n"
    "  folder that holds --user DIR).\n";

// Once parse returns, user is a folder path or empty, and file is filled only for png and svg.
struct Options {
  std::string users;
  std::string user;
  int days = 30;
  std::string output;  // "", "json", "csv", "png", "svg"
  std::string file;
};

// Status 2 marks a request that cannot be carried out as given; a report that could not be written
// ends with 1.
[[noreturn]] void refuse(const std::string& why) {
  std::fprintf(stderr, "kivo-progress: %s\n%s", why.c_str(), usage);
  std::exit(2);
}

// The whole text must be a number: "12x" leaves end at the x and is refused. A number too large
// for long comes back as the largest long, which the upper limit catches, so the cast cannot lose
// anything.
int days_from(const std::string& text) {
  char* end = nullptr;
  long days = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || days < 1 || days > 3660) refuse("--days wants a number from 1 to 3660");
  return static_cast<int>(days);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i on to the value, so the loop's own step then passes it; whatever follows is taken,
    // even a text that starts with dashes.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) refuse(arg + " wants a value");
      return argv[++i];
    };
    auto output = [&](const std::string& kind) {
      if (!o.output.empty()) refuse("give one output option only");
      o.output = kind;
    };
    if (arg == "--users") {
      o.users = value();
    } else if (arg == "--user") {
      o.user = value();
    } else if (arg == "--days") {
      o.days = days_from(value());
    } else if (arg == "--json" || arg == "--csv") {
      output(arg.substr(2));
    } else if (arg == "--png" || arg == "--svg") {
      output(arg.substr(2));
      o.file = value();
    } else {
      refuse("unknown argument " + arg);
    }
  }
  if (!o.output.empty() && o.user.empty()) refuse("--" + o.output + " needs --user NAME or --user DIR");
  if (!o.user.empty()) {
    // Resolved after the loop because --users may follow --user: with no folder "ann" at hand,
    // "--user ann --users /data" gives /data/ann in either order.
    std::string folder = person_folder(o.user, o.users);
    if (folder.empty()) refuse("neither KIVO_HOME nor HOME is set: give --users DIR or the folder of " + o.user);
    o.user = folder;
  }
  return o;
}

int report(const Options& o) {
  if (!std::filesystem::is_directory(o.user)) refuse("no user folder " + o.user);
  ProgressReport r = ProgressReader().read(o.user, o.days, local_stamp(real_wall_ms()).day);
  if (o.output == "json" || o.output == "csv") {
    std::string text = o.output == "json" ? report_json(r) : report_csv(r);
    // fwrite may only fill the buffer, so a full disk can show first at the flush; without it a
    // report cut short could still return 0.
    bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!written) std::fprintf(stderr, "kivo-progress: cannot write the report (%s)\n", std::strerror(errno));
    return written ? 0 : 1;
  }
  bool written = o.output == "png" ? write_png(o.file, r) : write_svg(o.file, r);
  if (!written) std::fprintf(stderr, "kivo-progress: cannot write %s\n", o.file.c_str());
  return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before parse, which knows neither --help nor --version and would refuse them.
  answer_help_or_version(argc, argv, "kivo-progress", usage);
  Options o = parse(argc, argv);
  // Returns before gtk_init, which ends the program when it finds no display.
  if (!o.output.empty()) return report(o);
  gtk_init(&argc, &argv);
  gtk_window_set_default_icon_name("kivo");
  // A window closed from outside while it is still drawn must not end the
  // report with an error, as it must not end the board.
  ignore_errors_about_vanished_windows();
  std::filesystem::path user(o.user);
  // "/data/ann/" has an empty filename; dropping the slash gives "/data/ann", which splits into
  // the folder /data and the name ann.
  if (!user.has_filename()) user = user.parent_path();
  std::string users_dir = !o.users.empty() ? o.users
                          : o.user.empty() ? std::string("users")
                                           : user.parent_path().string();
  // A bare "ann" has an empty parent path, so its users' folder is the current one.
  if (users_dir.empty()) users_dir.push_back('.');
  run_progress_window(users_dir, user.filename().string(), o.days);
  return 0;
}
