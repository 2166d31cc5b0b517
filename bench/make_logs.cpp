// Builds the log folders that the benchmarks use and prints what they hold:
//   kivo_make_logs [DAYS]          prepare (or show) the cached 1, 30, 365 days
//   kivo_make_logs --into DIR DAYS build DAYS days of use into DIR/users/u/logs
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/bench_env.h"
#include "support/log_generator.h"

int main(int argc, char** argv) {
  using namespace bench;
  if (argc == 4 && std::string(argv[1]) == "--into") {
    fs::path dir = fs::absolute(argv[2]);
    fs::create_directories(dir);
    UsagePlan plan;
    plan.days = std::atoi(argv[3]);
    TempDir snapshots("kivo-logs");
    auto lines = generate_log_folders(dir, plan, {plan.days}, snapshots.path());
    for (const auto& l : lines) std::printf("%s\n", l.c_str());
    return 0;
  }
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [DAYS] | --into DIR DAYS\n", argv[0]);
    return 2;
  }
  for (int days : {1, 30, 365}) {
    fs::path logs = prepared_folder(days) / "users" / bench_user / "logs";
    if (argc == 2 && std::atoi(argv[1]) != days) continue;
    std::printf("%3d days: %s\n          %s\n", days, logs.c_str(), describe_folder(logs).c_str());
  }
  return 0;
}
