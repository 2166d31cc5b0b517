// Text order as the sort utility gives it: the collation of the locale that
// the environment names (the one the outside programs run in).
#pragma once

#include <string_view>
#include <vector>

// Sorts lines into sort's order; lines that collate alike keep their order.
void sort_as_sort_does(std::vector<std::string_view>& lines);

// Whether the text utilities (sort, uniq, grep, awk) run in the C locale or
// C.UTF-8: lines then order by their bytes, and a byte is a character as far
// as matching a plain ASCII prefix and splitting at blanks and tabs go.
bool utilities_work_on_bytes();
