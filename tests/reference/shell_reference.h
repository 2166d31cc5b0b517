// The prediction row's first page and the dictionary update as the shell
// command lines they stand for, each through its own "sh -c" in the working
// directory `dir` (empty: the current one). The program's scratch files and dict.txt must equal what
// these leave, byte for byte; the benchmarks time them against the program.
#pragma once

#include <filesystem>
#include <string>

namespace shell_reference {

// The query, res*.txt, let.txt and four fetches into resultAt.txt, for the
// user folder `user_dir` ("users/<name>"); the number of entries counted.
int first_page(const std::string& query, const std::string& user_dir, const std::filesystem::path& dir = {});

// ref1.txt, ref2.txt and the append to dict.txt, then the scratch files
// removed.
void dictionary_update(const std::string& user_dir, const std::filesystem::path& dir = {});

}  // namespace shell_reference
