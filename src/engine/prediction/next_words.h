// The words that this person most often wrote next: counted from the finished
// sentences of their log files, as the files are, for a row of likely next
// words at the start of a sentence and after each word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Up to `n` words that followed `previous` in the "D" lines of `log_texts`
// (the contents of the daily files and dict.txt, each line counted as often
// as the files hold it, as the prediction row counts its lines); an empty
// `previous` asks for the words that began a sentence. Most frequent first;
// words as frequent as each other in the order the prediction row gives
// texts as frequent as each other (descending, in the text utilities'
// order). A sentence line that fills the width the log keeps may end in a
// cut word: its last word is left out unless the line ends with a blank. A
// sentence written in spell mode (its words several separators apart, or
// nothing but single letters) is read as the words its letters spell.
std::vector<std::string> next_words(const std::vector<std::string_view>& log_texts, const std::string& previous,
                                    std::size_t n);

// As next_words, for the words that followed `before` then `previous` (both
// in one sentence, side by side); nothing when `before` is empty.
std::vector<std::string> next_words_after_pair(const std::vector<std::string_view>& log_texts,
                                               const std::string& before, const std::string& previous, std::size_t n);

// The words that followed the pair first, then those that followed
// `previous` alone, each once, up to `n`: a person's own two-word context
// before the one-word one.
std::vector<std::string> next_words_in_context(const std::vector<std::string_view>& log_texts,
                                               const std::string& before, const std::string& previous, std::size_t n);
