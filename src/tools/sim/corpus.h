// A corpus: one sentence a line, written as the board can write it: upper
// case letters, words separated by single blanks; other characters are
// dropped ("don't" is DONT), empty lines skipped.
#pragma once

#include <string>
#include <vector>

std::string normalised_sentence(const std::string& line);
// Throws std::runtime_error when the file cannot be read.
std::vector<std::string> read_corpus(const std::string& path);
