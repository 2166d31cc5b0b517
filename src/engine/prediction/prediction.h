// Word prediction: the ranked list of completions of a query, kept in the
// scratch file res.txt: first what this user wrote before, most frequent
// first, then the word list's words that are not among them.
#pragma once

#include <map>
#include <string>

#include "engine/prediction/ranking.h"
#include "engine/system/failure_notice.h"

class Board;

struct Prediction {
  // The query of the last init_query, at most 29 characters.
  std::string query_string;
  // The number of entries of the current list.
  int no_of_results = 0;
  // Kept for the whole run: the personal dictionary of years is the same
  // from one query to the next.
  RankingCache ranking;
  FailureNotice scratch_notice;
  // A missing word list leaves only the person's own words: said once for
  // each list, not at every letter, and again should it come back and go
  // once more.
  std::map<std::string, FailureNotice> word_list_notices;
};

// Builds the list for the prefix `qString` and returns its length. A prefix
// that begins with a blank asks for the user's past sentences. Closes and
// reopens the log stream around the search.
int init_query(Board& board, const std::string& qString);

// The entry at 1-based position `pos`, blanks restored; the empty text past
// the end of the list and for a line that holds no word.
std::string run_query(Board& board, int pos);

void clean_query(Prediction& prediction);
