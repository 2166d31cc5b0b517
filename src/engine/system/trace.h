// Trace lines on standard output. They belong to no file format, but callers
// and tests read them, so each line leaves the process at once.
#pragma once

[[gnu::format(printf, 1, 2)]] void trace(const char* format, ...);
