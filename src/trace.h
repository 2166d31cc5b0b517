// Trace lines on standard output. They belong to no file format, but callers
// and tests read them, so each line leaves the process at once.
#pragma once

[[gnu::format(printf, 1, 2)]] void trace(const char* format, ...);

// Ends the process with `status` after standard output has been flushed. The
// scanning thread may still be running, so no destructor of the process's
// state may run after this point.
[[noreturn]] void finish_process(int status);
