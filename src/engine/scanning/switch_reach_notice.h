// What the person and the carer are told when the switch's presses cannot
// reach the board, and when they do again: said once aloud and shown in the
// sentence field, whose text comes back afterwards (see SwitchReach).
#pragma once

class BoardParts;

// At each poll of a wait, on the scanning thread: tells what is due.
void tell_switch_reach(BoardParts& board);
