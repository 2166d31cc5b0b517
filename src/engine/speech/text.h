// The texts that the speech scripts are given: what a spoken item becomes on
// its way to the script's one argument.
#pragma once

#include <string>
#include <vector>

// read_out's form of a text: at most 199 characters, blanks as '-', letters
// lower case; "done" for a text that holds '#'. The text ends at its first
// NUL.
std::string spoken_form(const std::string& text);
// The finished sentence's form: as spoken_form, but whole, so that the person
// hears all that the sentence field shows.
std::string spoken_sentence_form(const std::string& text);

// spell_out's tokens for a letter group, one run each: each character lower
// case, "done" for '#'; only "template" for a group whose first byte is 1, 2
// or 3. The group ends at its first NUL.
std::vector<std::string> spelled_forms(const std::string& group);
