// The board's life: start-up for the logged-in user, the scanning thread, and
// the close.
#pragma once

// Runs the board for the logged-in user until its window is closed.
int Callmain(int* argc, char*** argv);
