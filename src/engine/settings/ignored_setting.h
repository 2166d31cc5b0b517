// What the board says on standard error about a setting of aac.conf that it
// could not take: one form for every setting, so that a carer who has read
// one message can read them all.
#pragma once

#include <string>
#include <string_view>

// `key value` could not be read: what was `expected`, and what the board
// does `instead` ("hold is off", "cue is spell").
void say_value_ignored(const std::string& key, const std::string& value, std::string_view expected,
                       std::string_view instead);

// `key` stands alone at the end of the file.
void say_key_without_value(const std::string& key, std::string_view instead);
