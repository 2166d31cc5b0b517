// The simulation's own working directory: a temporary folder holding what the
// board's working directory holds (speech scripts, speech.conf, word lists)
// and a copy of the user's logs, entered for the life of the object.
#pragma once

#include <filesystem>
#include <string>

class WorkDir {
 public:
  // `runtime` is a board working directory or the shipped runtime folder;
  // `logs` a user's log folder to copy ("" for none); `wordlist` replaces the
  // word list ("" keeps the runtime's).
  WorkDir(const std::filesystem::path& runtime, const std::string& logs, const std::string& wordlist);
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

// The user of the simulation, whose log folder is dir_name + "/logs/".
inline constexpr const char* sim_user_dir = "users/sim";
