// The board at rest, after long silence: nothing is on offer and nothing is
// spoken, and the sentence field says that the board rests, so that a carer
// sees it at a glance.
#pragma once

#include <string>

struct BoardParts;

inline const std::string resting_text = "RESTING - press the switch to start again";

// Takes the highlight off the group button `highlighted`, shows the rest,
// tells the view that the board rests and waits for a press; that press
// selects nothing. The sentence field gets its text back, and the sign that
// the sentence is full if it had it.
void rest_until_press(BoardParts& board, int highlighted);
