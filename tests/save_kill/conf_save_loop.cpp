// Saves a person's settings as the settings window does, again and again,
// until it is killed: "DIR NAME save". "DIR NAME open" opens them as the
// window does (which removes what a killed save left). The campaign in
// save_kill_campaign.py kills the loop at random moments.
#include <cstdio>
#include <string>

#include "engine/config/person_settings.h"
#include "engine/system/process_runner.h"
#include "engine/system/working_directory.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DIR NAME save|open\n", argv[0]);
    return 2;
  }
  WorkingDirectory dir(argv[1], spawning_runner());
  std::string name = argv[2];
  if (std::string(argv[3]) == "open") return open_person_settings(dir, name).problem.empty() ? 0 : 1;
  // Two texts that differ in length, the new one long enough that a kill
  // often finds it half written.
  const std::string texts[2] = {"label1 ABC\ntime 2\n", "label1 XYZ\ntime 3\n" + std::string(1 << 20, '\n')};
  for (unsigned i = 0;; ++i) {
    std::string problem = save_person_settings(dir, name, texts[i % 2]);
    if (!problem.empty()) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      return 1;
    }
  }
}
