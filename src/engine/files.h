// Whole-file reads and writes of the working directory's files, the scratch
// files through which outside programs hand back their results among them.
#pragma once

#include <string>

// The whole content of a file; empty when it cannot be read.
std::string read_file(const std::string& path);

// Replaces a file's content; false when it could not be written whole.
bool write_file(const std::string& path, const std::string& content);

void remove_file(const std::string& path);
