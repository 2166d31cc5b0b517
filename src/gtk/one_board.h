// The start of a second board in a working directory that already has one.
#pragma once

// Ends the process with status 1, after saying so on standard error and in a
// dialog, when another board runs in the working directory; before anything
// in it has been changed.
void refuse_a_second_board();
