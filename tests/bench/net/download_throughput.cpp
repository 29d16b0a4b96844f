// Throughput of the transfer engine against curl itself: ten parallel 50 MB
// downloads from the loopback cloud, each delivered chunk by chunk to the
// window thread as the program receives them, then the same ten files fetched
// by ten curl processes at once. One untimed curl pass first warms the page
// cache and the server; then both sides run in turns, and the best round of
// each gives the rates and their ratio (engine / curl, 1.0 meaning as fast).
//
// The engine runs at most eight streamed downloads at once, so its last two
// files start only when two of the first eight are done and then run nearly
// alone. Curl is also timed eight at a time, the next starting as one ends,
// and that ratio is printed beside: it tells the engine's own cost apart from
// what the limit of eight costs on the machine at hand.
//
// The window thread runs a real message loop (GetMessage), as the program's
// main frame does: a loop that polls and sleeps would pace every hand-over.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/http_task_manager.h"
#include "platform/win/message_queue.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/reply_window.h"

extern char** environ;

namespace {

constexpr int kFiles = 10;
constexpr size_t kFileSize = 50u * 1000u * 1000u;
constexpr int kRounds = 3;
constexpr int kEngineStreams = CHttpTaskManager::kWorkerLimit - CHttpTaskManager::kFirstStreamWorker;

using orva::test::cloudsim::CloudServer;

LRESULT FireReply(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<CHttpDelegateList*>(wParam)->Fire(reinterpret_cast<CDownloadResult*>(lParam)) ? 1 : 0;
}

// Runs on the window thread; the last completion ends its message loop.
struct SCounter {
  int64_t bytes = 0;
  int deliveries = 0;
  int done = 0;
  int32_t failedCode = 0;

  bool OnData(void* argument) {
    bytes += static_cast<CDownloadResult*>(argument)->length;
    ++deliveries;
    return true;
  }
  bool OnComplete(void* argument) {
    if (const int32_t code = static_cast<CDownloadResult*>(argument)->code; code != 0) {
      failedCode = code;
    }
    Finish();
    return true;
  }
  void Finish() {
    if (++done == kFiles) {
      PostQuitMessage(0);
    }
  }
};

struct SRound {
  double seconds = 0;
  bool complete = false;
  int deliveries = 0;
};

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

SRound EngineRound(CloudServer& server, HWND window) {
  CHttpTaskManager engine;
  engine.Initialize();
  engine.SetMainWindow(window);
  SCounter counter;
  CHttpDelegateStatic none(nullptr);
  const std::string address = server.Address();
  const std::wstring host(address.begin(), address.end());
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFiles; ++i) {
    const uint32_t id = engine.AddTask(host, L"/files/" + std::to_wstring(i) + L".bin", L"", L"GET", "",
                                       server.Port(), MakeHttpDelegate(&counter, &SCounter::OnComplete),
                                       MakeHttpDelegate(&counter, &SCounter::OnData), none, true, true, 0, nullptr);
    if (id == 0) {
      counter.failedCode = -1;
      counter.Finish();
    }
  }
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    DispatchMessage(&msg);
  }
  SRound round{Seconds(start), true, counter.deliveries};
  if (counter.failedCode != 0 || counter.bytes != static_cast<int64_t>(kFiles * kFileSize)) {
    std::fprintf(stderr, "engine received %lld bytes, failed code %d\n", static_cast<long long>(counter.bytes),
                 counter.failedCode);
    round.complete = false;
  }
  return round;
}

// One curl process per file, at most `atOnce` of them running; the next starts as one ends.
SRound CurlRound(CloudServer& server, int atOnce) {
  const auto start = std::chrono::steady_clock::now();
  int running = 0;
  bool complete = true;
  auto reapOne = [&] {
    int status = 0;
    if (wait(&status) > 0) {
      --running;
      complete = complete && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  };
  for (int i = 0; i < kFiles; ++i) {
    if (running == atOnce) {
      reapOne();
    }
    std::string url = server.Url("/files/" + std::to_string(i) + ".bin");
    std::vector<std::string> args = {"curl", "-s", "-f", "-o", "/dev/null", url};
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
      complete = false;
      continue;
    }
    ++running;
  }
  while (running > 0) {
    reapOne();
  }
  if (!complete) {
    std::fprintf(stderr, "a curl download failed\n");
  }
  return {Seconds(start), complete, 0};
}

void WriteFiles(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::string block(1 << 20, 'x');
  for (int i = 0; i < kFiles; ++i) {
    std::ofstream out(folder / (std::to_string(i) + ".bin"), std::ios::binary);
    for (size_t written = 0; written < kFileSize; written += block.size()) {
      out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), kFileSize - written)));
    }
  }
}

}  // namespace

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orva-bench-" + std::to_string(getpid()));
  WriteFiles(folder);
  // Plain http alone, as the downloads ask: no relay between the two
  // protocols copies every byte on its way to either side.
  CloudServer server(orva::test::cloudsim::Transport::kPlain);
  server.ServeFolder("/files", folder);
  orva::test::cloudsim::CReplyWindow window(&FireReply);
  const double megabytes = kFiles * kFileSize / 1e6;

  bool complete = CurlRound(server, kFiles).complete;
  SRound engine{1e9, true, 0};
  SRound curl{1e9, true, 0};
  SRound curlByEight{1e9, true, 0};
  for (int i = 0; i < kRounds && complete; ++i) {
    const SRound engineRound = EngineRound(server, window.Window());
    const SRound curlRound = CurlRound(server, kFiles);
    const SRound byEightRound = CurlRound(server, kEngineStreams);
    std::printf("round %d: engine %.3f s (%d deliveries), curl %.3f s, curl 8 at a time %.3f s\n", i + 1,
                engineRound.seconds, engineRound.deliveries, curlRound.seconds, byEightRound.seconds);
    complete = engineRound.complete && curlRound.complete && byEightRound.complete;
    engine = engineRound.seconds < engine.seconds ? engineRound : engine;
    curl = curlRound.seconds < curl.seconds ? curlRound : curl;
    curlByEight = byEightRound.seconds < curlByEight.seconds ? byEightRound : curlByEight;
  }
  std::filesystem::remove_all(folder);
  if (!complete) {
    return 1;
  }
  std::printf("engine: %.1f MB/s (%.3f s)\ncurl:   %.1f MB/s (%.3f s)\ncurl 8 at a time: %.1f MB/s (%.3f s)\n",
              megabytes / engine.seconds, engine.seconds, megabytes / curl.seconds, curl.seconds,
              megabytes / curlByEight.seconds, curlByEight.seconds);
  std::printf("against curl 8 at a time: %.2f\nratio:  %.2f\n", curlByEight.seconds / engine.seconds,
              curl.seconds / engine.seconds);
  return 0;
}
