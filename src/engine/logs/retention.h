// Retention of the user's log folder: each board start removes the oldest
// entries while the folder is large.
#pragma once

#include <string>

class Tracer;
class WorkingDirectory;

// `user_logdir` is the log folder's path ending in '/'. The result carries
// nothing.
int maintain_userlogs(const WorkingDirectory& dir, const Tracer& trace, const std::string& user_logdir);
