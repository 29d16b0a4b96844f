// Throughput of the transfer engine against curl itself: ten parallel 50 MB
// downloads from the loopback cloud, each delivered chunk by chunk to the
// window thread as the program receives them, then the same ten files fetched
// by ten curl processes at once. Prints both rates and their ratio.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/http_task_manager.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/reply_window.h"

extern char** environ;

namespace {

constexpr int kFiles = 10;
constexpr size_t kFileSize = 50u * 1000u * 1000u;

LRESULT FireReply(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<CHttpDelegateList*>(wParam)->Fire(reinterpret_cast<CDownloadResult*>(lParam)) ? 1 : 0;
}

struct SCounter {
  int64_t bytes = 0;
  int done = 0;
  int32_t code = 0;
  bool OnData(void* argument) {
    bytes += static_cast<CDownloadResult*>(argument)->length;
    return true;
  }
  bool OnComplete(void* argument) {
    code = static_cast<CDownloadResult*>(argument)->code;
    ++done;
    return true;
  }
};

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double EngineSeconds(orva::test::cloudsim::CloudServer& server, HWND window) {
  CHttpTaskManager engine;
  engine.Initialize();
  engine.SetMainWindow(window);
  SCounter counter;
  CHttpDelegateStatic none(nullptr);
  const std::wstring host(server.Address().begin(), server.Address().end());
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFiles; ++i) {
    engine.AddTask(host, L"/files/" + std::to_wstring(i) + L".bin", L"", L"GET", "", server.Port(),
                   MakeHttpDelegate(&counter, &SCounter::OnComplete), MakeHttpDelegate(&counter, &SCounter::OnData),
                   none, true, true, 0, nullptr);
  }
  while (counter.done < kFiles) {
    orva::test::PumpUntil([&] { return counter.done == kFiles; });
  }
  const double seconds = Seconds(start);
  if (counter.bytes != static_cast<int64_t>(kFiles * kFileSize)) {
    std::fprintf(stderr, "engine received %lld bytes, last code %d\n", static_cast<long long>(counter.bytes), counter.code);
  }
  return seconds;
}

double CurlSeconds(orva::test::cloudsim::CloudServer& server) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<pid_t> children;
  for (int i = 0; i < kFiles; ++i) {
    std::string url = server.Url("/files/" + std::to_string(i) + ".bin");
    std::vector<std::string> args = {"curl", "-s", "-o", "/dev/null", url};
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) == 0) {
      children.push_back(pid);
    }
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return Seconds(start);
}

}  // namespace

int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("orva-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::string block(1 << 20, 'x');
  for (int i = 0; i < kFiles; ++i) {
    std::ofstream out(folder / (std::to_string(i) + ".bin"), std::ios::binary);
    for (size_t written = 0; written < kFileSize; written += block.size()) {
      out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), kFileSize - written)));
    }
  }
  orva::test::cloudsim::CloudServer server;
  server.ServeFolder("/files", folder);
  orva::test::cloudsim::CReplyWindow window(&FireReply);
  const double engine = EngineSeconds(server, window.Window());
  const double curl = CurlSeconds(server);
  const double megabytes = kFiles * kFileSize / 1e6;
  std::printf("engine: %.1f MB/s (%.2f s)\ncurl:   %.1f MB/s (%.2f s)\nratio:  %.2f\n", megabytes / engine, engine,
              megabytes / curl, curl, curl / engine);
  std::filesystem::remove_all(folder);
  return 0;
}
