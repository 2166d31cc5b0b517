// The main of the Google Benchmark programs. The board's trace lines go to
// standard output; while the benchmarks run that is /dev/null, and the
// benchmark tables and the programs' own reports go to the standard output
// the program was started with.
#pragma once

#include <functional>

namespace bench {

// `before` runs first (preparing folders, checking outputs), `after` last
// (the summary); both may print through report().
int benchmark_main(int argc, char** argv, const std::function<void()>& before, const std::function<void()>& after);

}  // namespace bench
