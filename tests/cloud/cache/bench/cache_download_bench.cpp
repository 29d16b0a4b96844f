// One large file through the cache manager (engine, partial files, progress
// count after every chunk, rename) set against the command-line curl fetching
// the same file from the same loopback cloud in the same run. A timing
// program, not a test: bench-cloud-cache [MiB, default 256] [rounds, default 3].
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/settings/cloud_cache_root.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/platform_host_settings.h"
#include "core/text/string_convert.h"
#include "net/http_task_manager.h"
#include "platform/win/message_queue.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/reply_window.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

LRESULT FireReply(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<CHttpDelegateList*>(wParam)->Fire(reinterpret_cast<CDownloadResult*>(lParam)) ? 1 : 0;
}

struct SDone {
  HWND window = nullptr;
  bool done = false;
  std::wstring path;
  bool OnComplete(void* argument) {
    path = static_cast<CDownloadResult*>(argument)->path;
    done = true;
    PostMessage(window, WM_NULL, 0, 0);  // wakes the loop below
    return true;
  }
};

// The program's own loop: it sleeps in GetMessage, which serves every sent
// chunk at once (a polling pump would add its pause to each of them).
void RunLoopUntil(const SDone& done) {
  MSG msg;
  while (!done.done && GetMessage(&msg, nullptr, 0, 0) > 0) {
    DispatchMessage(&msg);
  }
}

double CurlSeconds(const std::string& url, const fs::path& target) {
  const std::string out = target.string();
  const char* argv[] = {"curl", "-s", "-o", out.c_str(), url.c_str(), nullptr};
  const auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, "curl", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    return -1;
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Seconds(Clock::now() - start) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 256;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  const fs::path home = fs::temp_directory_path() / ("orva-bench-cache-" + std::to_string(getpid()));
  fs::create_directories(home);
  setenv("ORVASHOW_HOME", home.c_str(), 1);
  setenv("ORVASHOW_RUNTIME_DIR", (home / "runtime").c_str(), 1);

  std::string bytes(mib << 20, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
  }
  orva::test::cloudsim::CloudServer server;
  auto& content = server.AddModule<orva::test::cloudsim::ContentModule>();
  content.Store().Put("/bench/big.bin", bytes);
  PlatformHosts().cdnCsHost = Utf8ToWide(server.Address());

  orva::test::cloudsim::CReplyWindow window(&FireReply);
  CHttpTaskManager engine;
  engine.Initialize();
  engine.SetMainWindow(window.Window());
  CZVCloudFileManager manager;
  manager.Initialize(&engine);
  manager.SetNotifyWindow(window.Window());

  double bestCache = 1e9;
  double bestCurl = 1e9;
  for (int round = 0; round < rounds; ++round) {
    const fs::path cached = fs::path(WideToUtf8(GetZVCloudDirectory())) / "Video" / "big.bin";
    fs::remove(cached);
    SDone done;
    done.window = window.Window();
    CHttpDelegateStatic none(nullptr);
    const auto start = Clock::now();
    // A fresh address each round, so the cache never answers from its records.
    SCacheRequest request;
    request.location = L"${ref-path}/bench/big.bin?v=" + std::to_wstring(round);
    manager.Download(ECacheKind::kVideo, MakeHttpDelegate(&done, &SDone::OnComplete), none, request, nullptr,
                     std::to_wstring(round));
    RunLoopUntil(done);
    const double cacheSeconds = Seconds(Clock::now() - start);
    const bool intact = !done.path.empty() && fs::file_size(cached) == bytes.size();
    const double curlSeconds = CurlSeconds(server.Url("/v0.1/download?path=/bench/big.bin"), home / "curl.bin");
    std::printf("round %d: cache %.3f s%s, curl %.3f s\n", round, cacheSeconds, intact ? "" : " (NOT INTACT)",
                curlSeconds);
    bestCache = std::min(bestCache, cacheSeconds);
    bestCurl = curlSeconds > 0 ? std::min(bestCurl, curlSeconds) : bestCurl;
  }
  std::printf("best of %d, %zu MiB: cache %.3f s (%.0f MiB/s), curl %.3f s (%.0f MiB/s), ratio %.3f (goal >= 0.9)\n",
              rounds, mib, bestCache, static_cast<double>(mib) / bestCache, bestCurl,
              static_cast<double>(mib) / bestCurl, bestCurl / bestCache);
  std::error_code error;
  fs::remove_all(home, error);
  return 0;
}
