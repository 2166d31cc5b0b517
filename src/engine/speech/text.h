// The texts that the speech scripts are given: what a spoken item becomes on
// its way to the script's one argument.
#pragma once

#include <string>
#include <vector>

// How a character that the board shows is said: a capital letter as its
// lower-case letter, the name the speech scripts give it; any other
// character (a digit, a sign) as itself. Every text below is said character
// by character by this rule, so that a letter sounds the same in its group,
// in the letter row and in the sentence.
char spoken_character(char c);

// read_out's form of a text: at most 199 characters, blanks as '-', each
// other character as spoken_character says it; "done" for a text that holds
// '#'. The text ends at its first NUL.
std::string spoken_form(const std::string& text);
// The finished sentence's form: as spoken_form, but whole, so that the person
// hears all that the sentence field shows.
std::string spoken_sentence_form(const std::string& text);

// spell_out's tokens for a letter group, one run each: each character as
// spoken_character says it, "done" for '#'; only "template" for a group whose first byte is 1, 2
// or 3. The group ends at its first NUL.
std::vector<std::string> spelled_forms(const std::string& group);
