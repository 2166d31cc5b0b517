// How the prediction list is put together from what the searches printed: the
// user's own ranked texts first, then the word list's matches that are not
// among them.
#pragma once

#include <string>

// The lines of `matches` that are not lines of `users_own`, each once, in
// sort's order, every one ended by a line feed.
std::string words_not_among(const std::string& matches, const std::string& users_own);
