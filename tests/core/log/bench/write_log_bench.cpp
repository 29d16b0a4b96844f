// WriteLog in mode 1 from several threads at once: every line opens, writes and
// closes the channel's file under its lock, so this is the cost every thread
// of the program pays per diagnostic line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/log/log.h"

namespace {

void BM_WriteLog(benchmark::State& state) {
  if (state.thread_index() == 0) {
    static const std::filesystem::path home = [] {
      std::string pattern = (std::filesystem::temp_directory_path() / "orva-log-bench-XXXXXX").string();
      return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    setenv("ORVASHOW_HOME", home.c_str(), 1);
    InitLogs();
  }
  for (auto _ : state) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CBench::Write thread %d line %s", state.thread_index(),
             L"a typical diagnostic text");
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_WriteLog)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
