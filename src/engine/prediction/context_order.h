// The prediction row in the context of the sentence: the words that followed
// the previous word in the person's own finished sentences come first, so
// that after "I" the row offers WANT before WAIT when "I WANT" is what this
// person writes.
#pragma once

#include <string>
#include <vector>

// The lines of `listed` (each ended by a line feed) that `followers` holds,
// in the order of `followers` (most frequent first), then the other lines in
// the order of `listed`; each line keeps its place among its equals, so the
// lines stay the same lines.
std::string followers_first(const std::string& listed, const std::vector<std::string>& followers);
