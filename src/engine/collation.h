// Text order as the sort utility gives it: the collation of the locale that
// the environment names (the one the outside programs run in).
#pragma once

#include <string_view>
#include <vector>

// Sorts lines into sort's order; lines that collate alike keep their order.
void sort_as_sort_does(std::vector<std::string_view>& lines);
