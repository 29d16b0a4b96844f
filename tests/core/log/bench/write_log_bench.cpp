// WriteLog in mode 1 from several threads at once: every line opens, writes and
// closes the channel's file under its lock, so this is the cost every thread
// of the program pays per diagnostic line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "core/log/log.h"

namespace {

// One fresh program folder for the whole run, so the benchmark never writes
// into a real one.
void InitBenchLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orva-log-bench-XXXXXX").string();
    setenv("ORVASHOW_HOME", mkdtemp(pattern.data()), 1);
    InitLogs();
  });
}

void BM_WriteLog(benchmark::State& state) {
  InitBenchLogs();
  for (auto _ : state) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CBench::Write thread %d line %s", state.thread_index(),
             L"a typical diagnostic text");
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_WriteLog)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
