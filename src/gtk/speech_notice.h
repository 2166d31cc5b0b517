// The notice that the board's speech cannot be heard: the person would hear
// nothing and nobody would know.
#pragma once

// Asks once whether speech can be heard; when not, says why on standard
// error and in the sentence field, where it stays until the first entry.
// The board scans on either way.
void tell_when_speech_unheard();
