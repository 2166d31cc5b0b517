// The end of the process.
#pragma once

// Ends the process with `status` after standard output has been flushed. The
// scanning thread may still be running, so no destructor of the process's
// state may run after this point.
[[noreturn]] void finish_process(int status);
