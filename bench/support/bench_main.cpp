/*
 * Points standard output at /dev/null before the benchmarks run and keeps a duplicate for the
 * report. The table and report() end at the same descriptor but buffer separately, so each is
 * flushed before the other takes over.
 */
#include "bench_main.h"

#include <benchmark/benchmark.h>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <unistd.h>

#include <iostream>

#include "bench_env.h"

namespace bench {

int benchmark_main(int argc, char** argv, const std::function<void()>& before, const std::function<void()>& after) {
  std::fflush(stdout);
  int out = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 10);
  // Comes before report() is first called, since that call fixes the descriptor.
  set_report_fd(out);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  dup2(null, STDOUT_FILENO);
  close(null);

  __gnu_cxx::stdio_filebuf<char> buf(report(), std::ios::out);
  std::ostream table(&buf);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (before) before();
  std::fflush(report());

  benchmark::ConsoleReporter console(isatty(out) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
  console.SetOutputStream(&table);
  console.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&console);
  // Puts the table ahead of the summary that `after` prints.
  table.flush();
  if (after) after();
  std::fflush(report());
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
