// The scratch files through which outside programs hand back their results.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The whole content of a file; empty when it cannot be read.
std::string read_file(const std::string& path);

// The leading whole number of a text (digits before a decimal point or a unit
// letter), 0 when it has none, or `previous` when the text is empty.
int leading_int(const std::string& text, int previous);

// The first blank-separated word of a text.
std::string first_word(const std::string& text);

// Replaces a file's content; false when it could not be written whole.
bool write_file(const std::string& path, const std::string& content);

// The lines of a text, without their line feeds; a last line without one
// counts too.
std::vector<std::string_view> lines_of(const std::string& text);

void remove_file(const std::string& path);
