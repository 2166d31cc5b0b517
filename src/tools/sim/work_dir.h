// The simulation's own working directory: a temporary folder holding what the
// board's working directory holds (speech scripts, speech.conf, word lists)
// and a copy of the user's logs; every simulated board has one of its own.
#pragma once

#include <filesystem>
#include <string>

// A new empty temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

class WorkDir {
 public:
  // `runtime` is a board working directory or the shipped runtime folder;
  // `logs` a user's log folder to copy ("" for none); `wordlist` replaces the
  // word list ("" keeps the runtime's).
  WorkDir(const std::filesystem::path& runtime, const std::string& logs, const std::string& wordlist);
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  void fill(const std::filesystem::path& runtime, const std::string& logs, const std::string& wordlist);

  TempDir dir_;
};

// The user of the simulation, whose log folder is its profile + "/logs/".
inline constexpr const char* sim_user_name = "sim";
inline constexpr const char* sim_user_dir = "users/sim";
