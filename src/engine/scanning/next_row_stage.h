// The row of next words: at the start of a sentence and after each word, the
// words this person most often wrote next, offered in the prediction row's
// fields before the groups. Its items are those of the prediction row (the
// words in fields 1 to 4, then BACK), so a press on it is recorded as one on
// the prediction row.
#pragma once

struct BoardParts;

// Puts the row on offer when the setting asks for it and the person's
// sentences give words to offer; false when the groups come next instead.
bool start_next_row(BoardParts& board);
// Offers the row's item on offer; once all were offered without a press, the
// groups come next.
void next_row_pass(BoardParts& board);
// The row was offered once through without a press: the groups come next.
// (BACK on it is a choice, as any other.)
void leave_next_row(BoardParts& board);
