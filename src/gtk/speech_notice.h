// The notice that the board's speech cannot be heard: the person would hear
// nothing and nobody would know.
#pragma once

class Board;

// Asks once whether speech can be heard (the check runs in the board's
// working directory); when not, says why on standard error and in the
// sentence field, where it stays until the first entry. The board scans on
// either way. The toolkit lock is held.
void tell_when_speech_unheard(Board& board);
