// Whether a value typed for a setting is one the board reads as meant, and
// how a setting's range and default are put to a carer.
#pragma once

#include <string>
#include <string_view>

#include "engine/settings/setting_table.h"

// Empty when `value` is a valid value of `row`, written as the board reads
// it; else the sentence that says what is wanted, for beside the field.
std::string check_value(const SettingRow& row, const std::string& value);

// Empty when `label` is a letter group that the board can show and say: 1 to
// group_width characters, each a capital letter, a digit or one of the signs
// of group_signs; else the sentence that says what is wanted. The settings
// window writes only such groups; the board reads a stored file's groups of up
// to group_width bytes as it always has.
std::string group_label_problem(std::string_view label);

// The signs a group may hold: '#' (DONE) and the punctuation that the speech
// says alike in the letter row and in a sentence.
inline constexpr std::string_view group_signs = "#.,!?':;";

// "1 to 60 seconds", "0 to 1000", "word or spell", "1 to 5 characters".
std::string range_text(const SettingRow& row);
