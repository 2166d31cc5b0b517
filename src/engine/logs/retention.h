// Retention of the user's log folder: each board start removes the oldest
// entries while the folder is large.
#pragma once

#include <string>

// `user_logdir` is the log folder's path ending in '/'. The result carries
// nothing.
int maintain_userlogs(const std::string& user_logdir);
