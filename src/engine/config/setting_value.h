// Whether a value typed for a setting is one the board reads as meant, and
// how a setting's range and default are put to a carer.
#pragma once

#include <string>

#include "engine/settings/setting_table.h"

// Empty when `value` is a valid value of `row`, written as the board reads
// it; else the sentence that says what is wanted, for beside the field.
std::string check_value(const SettingRow& row, const std::string& value);

// "1 to 60 seconds", "0 to 1000", "word or spell", "1 to 5 characters".
std::string range_text(const SettingRow& row);
