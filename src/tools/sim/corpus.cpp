/*
 * Reads a text file line by line, reduces each line to capitals and single blanks, and keeps what
 * is not empty.
 */
#include "tools/sim/corpus.h"

#include <fstream>
#include <stdexcept>

std::string normalised_sentence(const std::string& line) {
  std::string out;
  bool gap = false;
  for (char c : line) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') {
      // The blank waits for the next letter, so none leads or trails; "in 5 days" becomes IN DAYS.
      if (gap && !out.empty()) out += ' ';
      out += c;
      gap = false;
    } else if (c == ' ' || c == '\t') {
      gap = true;
    }
  }
  return out;
}

std::vector<std::string> read_corpus(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the corpus " + path);
  std::vector<std::string> corpus;
  for (std::string line; std::getline(in, line);) {
    std::string s = normalised_sentence(line);
    if (!s.empty()) corpus.push_back(s);
  }
  return corpus;
}
