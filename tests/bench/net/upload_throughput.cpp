// Throughput of the upload engine against curl itself: ten 50 MB files sent
// through CUploadTaskManager (its two workers, one multipart POST each, the
// completion handed to the window thread) to a loopback sink that keeps only
// length and MD5, then the same files posted by `curl -F`, two processes at a
// time as the engine's workers run, and put raw by `curl -T` beside them; all
// by https, as every upload goes, to a sink the test authority vouches for.
// One untimed curl pass warms the page cache; then the three run in turns, and
// the best round of each gives the rates and the ratio (engine / curl -F).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/files/json_file.h"
#include "net/upload/upload_task_manager.h"
#include "platform/win/message_queue.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/upload_sink.h"

extern char** environ;

namespace {

constexpr int kFiles = 10;
constexpr size_t kFileSize = 50u * 1000u * 1000u;
constexpr int kRounds = 3;
constexpr int kAtOnce = CUploadTaskManager::kWorkerLimit;

using orva::test::cloudsim::UploadSink;

LRESULT FireReply(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<CHttpDelegateList*>(wParam)->Fire(reinterpret_cast<CDownloadResult*>(lParam)) ? 1 : 0;
}

// Runs on the window thread; the last completion ends its message loop.
struct SCounter {
  int done = 0;
  bool failed = false;

  bool OnComplete(void* argument) {
    auto* record = static_cast<CDownloadResult*>(argument);
    Json::Value answer;
    ParseJsonText(std::string(record->data != nullptr ? record->data : "", static_cast<size_t>(record->length)),
                  answer);
    if (record->code != 0 || answer["size"].asUInt64() != kFileSize) {
      std::fprintf(stderr, "an upload ended with code %d: %.*s\n", record->code, static_cast<int>(record->length),
                   record->data != nullptr ? record->data : "");
      failed = true;
    }
    if (++done == kFiles) {
      PostQuitMessage(0);
    }
    return true;
  }
};

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds for the ten uploads, or a negative number when one failed.
double EngineRound(const UploadSink& sink, HWND window, const std::vector<std::string>& files) {
  CUploadTaskManager engine;
  engine.Initialize();
  engine.SetMainWindow(window);
  SCounter counter;
  CHttpDelegateStatic none(nullptr);
  const std::string address = sink.Address();
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& file : files) {
    engine.AddTask(std::wstring(address.begin(), address.end()), L"/sink?session=bench",
                   std::wstring(file.begin(), file.end()), L"/bench", MakeHttpDelegate(&counter, &SCounter::OnComplete),
                   none, true, false, nullptr);
  }
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    DispatchMessage(&msg);
  }
  const double seconds = Seconds(start);
  return counter.failed ? -1 : seconds;
}

// Runs one curl per file, kAtOnce at a time; seconds, or negative when one failed.
double CurlRound(const std::function<std::vector<std::string>(const std::string&)>& arguments,
                 const std::vector<std::string>& files) {
  const auto start = std::chrono::steady_clock::now();
  bool complete = true;
  int running = 0;
  auto reap = [&] {
    int status = 0;
    wait(&status);
    complete = complete && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    --running;
  };
  for (const std::string& file : files) {
    if (running == kAtOnce) reap();
    std::vector<std::string> args = arguments(file);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
      complete = false;
      continue;
    }
    ++running;
  }
  while (running > 0) reap();
  return complete ? Seconds(start) : -1;
}

std::vector<std::string> WriteFiles(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::string block(1 << 20, 'u');
  std::vector<std::string> files;
  for (int i = 0; i < kFiles; ++i) {
    files.push_back((folder / (std::to_string(i) + ".bin")).string());
    std::ofstream out(files.back(), std::ios::binary);
    for (size_t written = 0; written < kFileSize; written += block.size()) {
      out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), kFileSize - written)));
    }
  }
  return files;
}

}  // namespace

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orva-upload-bench-" + std::to_string(getpid()));
  const std::vector<std::string> files = WriteFiles(folder);
  UploadSink sink;
  orva::test::cloudsim::CReplyWindow window(&FireReply);
  const double megabytes = kFiles * kFileSize / 1e6;
  // The same form the engine sends, field for field.
  auto form = [&](const std::string& file) {
    return std::vector<std::string>{"curl", "-s", "-f", "-o", "/dev/null", "--cacert", sink.CaFile(),
                                    "-H", "Expect:", "-F", "name=1.bin",
                                    "-F", "Path=/bench", "-F", "scope=1", "-F", "size=50000000", "-F", "chunks=1",
                                    "-F", "chunk=0", "-F", "chunkSize=50000000", "-F", "file=@" + file,
                                    sink.Url("/sink?session=bench")};
  };
  auto put = [&](const std::string& file) {
    return std::vector<std::string>{"curl", "-s", "-f", "-o", "/dev/null", "--cacert", sink.CaFile(),
                                    "-H", "Expect:", "-T", file,
                                    sink.Url("/put")};
  };

  bool complete = CurlRound(form, files) > 0;
  double engine = 1e9, curlForm = 1e9, curlPut = 1e9;
  for (int i = 0; i < kRounds && complete; ++i) {
    const double e = EngineRound(sink, window.Window(), files);
    const double f = CurlRound(form, files);
    const double p = CurlRound(put, files);
    std::printf("round %d: engine %.2f s, curl -F %.2f s, curl -T %.2f s\n", i + 1, e, f, p);
    complete = e > 0 && f > 0 && p > 0;
    engine = std::min(engine, e);
    curlForm = std::min(curlForm, f);
    curlPut = std::min(curlPut, p);
  }
  std::filesystem::remove_all(folder);
  if (!complete) {
    return 1;
  }
  std::printf("engine:  %.1f MB/s (%.2f s)\ncurl -F: %.1f MB/s (%.2f s)\ncurl -T: %.1f MB/s (%.2f s)\nratio:   %.2f\n",
              megabytes / engine, engine, megabytes / curlForm, curlForm, megabytes / curlPut, curlPut,
              curlForm / engine);
  return 0;
}
