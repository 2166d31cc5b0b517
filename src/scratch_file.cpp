#include "scratch_file.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int leading_int(const std::string& text, int previous) {
  std::size_t i = text.find_first_not_of(" \t\n");
  if (i == std::string::npos) return previous;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return previous;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

std::string first_word(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  return word;
}

void remove_file(const std::string& path) { unlink(path.c_str()); }
