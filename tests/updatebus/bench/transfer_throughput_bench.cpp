// Package transfer throughput through the update assistant to 1 and to 5 fake tablets on
// loopback, set against raw loopback TCP measured in the same run. A timing program, not
// a test: bench-updatebus [package MiB, default 64]. Run from the build folder.
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <random>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/fake_device/tablet_process.h"
#include "updatebus/connection/user_manager.h"
#include "updatebus/tools/common_tool.h"
#include "updatebus/update_assistant.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Raw loopback: one sender, one reader that discards, 256 KiB writes.
double RawLoopbackMiBps(size_t bytes) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener, 1);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  std::thread reader([listener] {
    const int fd = accept(listener, nullptr, nullptr);
    std::vector<char> buffer(256 * 1024);
    while (recv(fd, buffer.data(), buffer.size(), 0) > 0) {
    }
    close(fd);
  });
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  std::vector<char> chunk(256 * 1024, 'x');
  const auto start = Clock::now();
  for (size_t sent = 0; sent < bytes;) {
    const ssize_t n = send(fd, chunk.data(), std::min(chunk.size(), bytes - sent), 0);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  shutdown(fd, SHUT_WR);
  reader.join();
  const double took = Seconds(Clock::now() - start);
  close(fd);
  close(listener);
  return bytes / 1048576.0 / took;
}

// Seconds from DispatchApk until every tablet is done, or a negative value on failure.
double TimeDispatch(assistantOrvane::kyr::UpdateAssistantInterface* assistant, const fs::path& root,
                    const fs::path& package, uint16_t port, int tablets, int round) {
  std::vector<std::unique_ptr<orva::test::TabletProcess>> processes;
  const fs::path tool = fs::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "fake_device";
  for (int i = 0; i < tablets; ++i) {
    const std::string mac = "bench-" + std::to_string(round) + "-" + std::to_string(i);
    processes.push_back(std::make_unique<orva::test::TabletProcess>(tool, port, mac, 11, root / "tablets" / mac));
  }
  for (auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
    std::set<std::string> online;
    assistantOrvane::_UserManager::GetInstance()->GetOnlineUids(online);
    if (static_cast<int>(online.size()) == tablets) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto start = Clock::now();
  if (assistant->DispatchApk(package.string().c_str(), (root / "result.json").string().c_str()) != 0) return -1;
  for (auto deadline = Clock::now() + std::chrono::seconds(120); Clock::now() < deadline;) {
    const auto progress = assistant->QueryProgress();
    if (progress.errcode == 0 && progress.dispatching_num == 0 && progress.succeed_num == tablets) {
      return Seconds(Clock::now() - start);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t mib = argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 64;
  char pattern[] = "/tmp/tandrel-bench-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  const fs::path package = root / "app.apk";
  {
    std::string content(mib << 20, '\0');
    std::mt19937 random(1);
    for (auto& ch : content) ch = static_cast<char>(random());
    std::ofstream(package, std::ios::binary) << content;
  }
  const fs::path tool = root / "aapt";
  std::ofstream(tool) << "#!/bin/sh\necho \"package: name='com.example.app' versionCode='12' versionName='1.2.0'\"\n";
  chmod(tool.c_str(), 0755);
  assistantOrvane::CCommonTool::GetInstance()->SetToolPath(tool.string());

  auto* assistant = assistantOrvane::kyr::CUpdateAssistantFactory::GetInstance();
  assistant->InitLog((root / "logs").string().c_str(), (root / "sdk.log").string().c_str());
  const uint16_t port = orva::test::FreeLoopbackPort();
  if (!assistant->Start("bench", "127.0.0.1", port, 0) || !assistant->OpenRecordDb(root.string().c_str())) return 1;

  const double raw = RawLoopbackMiBps(mib << 20);
  std::printf("raw loopback TCP: %.0f MiB/s\n", raw);
  int round = 0;
  for (int tablets : {1, 5}) {
    // A package under a new path is a new job, so each round starts from nothing.
    const fs::path copy = root / ("app-" + std::to_string(tablets) + ".apk");
    fs::copy_file(package, copy);
    const double took = TimeDispatch(assistant, root, copy, port, tablets, round++);
    if (took < 0) {
      std::printf("%d tablet(s): dispatch did not finish\n", tablets);
      continue;
    }
    const double aggregate = static_cast<double>(mib) * tablets / took;
    std::printf("%d tablet(s): %zu MiB each in %.2f s (query, MD5, send, install): %.0f MiB/s in all, "
                "%.2f of raw loopback\n",
                tablets, mib, took, aggregate, aggregate / raw);
  }
  assistant->Stop();
  fs::remove_all(root);
  return 0;
}
