// One board per working directory: its scratch files, aac.conf and the logs
// under users/ belong to one running board at a time.
#pragma once

#include <string>

// The file in the working directory whose lock the running board holds. It
// is no scratch file: it stays, and clean.sh leaves it.
inline constexpr const char* working_directory_lock_file = "kivo.lock";

enum class WorkingDirectoryLock {
  taken,           // held by this process until it ends
  held_elsewhere,  // another board runs here
  unavailable,     // the lock file cannot be opened (a read-only folder)
};

// Takes the lock for the rest of the process's life; the kernel lets go of
// it however the process ends, a kill included.
WorkingDirectoryLock lock_working_directory(const std::string& lock_file = working_directory_lock_file);
