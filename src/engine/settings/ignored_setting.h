// What the board says on standard error about a setting of aac.conf that it
// could not take: one form for every setting, so that a carer who has read
// one message can read them all. The settings window shows the same words.
#pragma once

#include <string>
#include <string_view>

// `key value` could not be read: what was `expected`, and what the board
// does `instead` ("hold is off", "cue is spell"). A word is said up to a NUL
// byte, where the board's comparisons end it too.
std::string value_ignored_text(const std::string& key, const std::string& value, std::string_view expected,
                               std::string_view instead);

// `key` stands alone at the end of the file.
std::string key_without_value_text(const std::string& key, std::string_view instead);
