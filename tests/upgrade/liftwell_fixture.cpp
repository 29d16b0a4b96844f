#include "tests/upgrade/liftwell_fixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <set>
#include <thread>

#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/window.h"

extern char** environ;

namespace orva::test {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(50);

bool Within(int deadlineMs, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args) {
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) m_pid = -1;
}

ChildProcess::~ChildProcess() {
  if (m_pid <= 0 || m_reaped) return;
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
}

int ChildProcess::WaitExit(int deadlineMs) {
  if (m_pid <= 0) return -1;
  int status = 0;
  bool ended = Within(deadlineMs, [&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; });
  if (!ended) return -1;
  m_reaped = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void LiftwellTest::SetUp() {
  ProgramFolderTest::SetUp();
  hubPort = hub.Start();
  ASSERT_NE(hubPort, 0);
  setenv("ORVASHOW_CLASSROOM_HUB", ("127.0.0.1:" + std::to_string(hubPort)).c_str(), 1);
  setenv("ORVASHOW_DUI_PROBE", "1", 1);
  setenv("ORVASHOW_NETWORK", "up", 1);
  setenv("ORVASHOW_LANGUAGE", "en_US", 1);
  startEvent = CreateEvent(nullptr, TRUE, FALSE, L"Global\\EVENT_UPGRADE_START");
  stopEvent = CreateEvent(nullptr, TRUE, FALSE, L"Global\\EVENT_UPGRADE_STOP");
  exitEvent = CreateEvent(nullptr, TRUE, FALSE, L"Global\\EVENT_UPGRADE_EXIT");
  ASSERT_TRUE(startEvent && stopEvent && exitEvent);
}

void LiftwellTest::TearDown() {
  if (HasFailure()) {
    std::ifstream log(Home() / "log" / "Tallylog.log");
    std::cerr << "Liftwell's log:\n" << log.rdbuf() << "\n";
  }
  children.clear();
  hub.Stop();
  for (HANDLE event : {startEvent, stopEvent, exitEvent}) {
    if (event) CloseHandle(event);
  }
  ProgramFolderTest::TearDown();
}

void LiftwellTest::WritePackage(size_t bytes) {
  std::filesystem::create_directories(Home() / "Upgrade");
  std::string content(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) content[i] = static_cast<char>((i * 31 + 7) % 251);
  std::ofstream(Home() / "Upgrade" / kPackageName, std::ios::binary) << content;
}

ChildProcess& LiftwellTest::StartDevice(const std::string& id, std::vector<std::string> extra) {
  std::vector<std::string> args{"--bus-port", std::to_string(hubPort), "--device-id", id, "--version-name",
                                "ver1.11.0.r3862_1633", "--new-version", "ver1.11.7.r4100_1702", "--folder",
                                (Root() / "devices" / id).string()};
  args.insert(args.end(), extra.begin(), extra.end());
  children.push_back(std::make_unique<ChildProcess>(ToolsFolder() / "fake_device", args));
  return *children.back();
}

ChildProcess& LiftwellTest::StartLiftwell() {
  children.push_back(std::make_unique<ChildProcess>(RunFolder() / "Liftwell", std::vector<std::string>{}));
  return *children.back();
}

HWND LiftwellTest::WaitForWindow(const wchar_t* className) {
  HWND found = nullptr;
  Within(30000, [&] { return (found = FindWindow(className, nullptr)) != nullptr; });
  return found;
}

bool LiftwellTest::WaitForView(HWND window, const std::function<bool(const WindowView&)>& done, int deadlineMs) {
  return Within(deadlineMs, [&] {
    WindowView view = m_prober.Probe(window);
    return view.ok && done(view);
  });
}

int LiftwellTest::DevicesReported(int state) const {
  std::set<std::string> devices;
  for (const auto& carried : hub.Carried()) {
    const Json::Value& data = carried.message.data;
    if (carried.from != "teacher" && carried.from != "hub" && data.isObject() && data["state"].isInt() &&
        data["state"].asInt() == state) {
      devices.insert(carried.from);
    }
  }
  return static_cast<int>(devices.size());
}

void LiftwellTest::KeepPicture(const WindowView& view, const std::string& name) const {
  std::filesystem::path folder = RunFolder().parent_path() / "test-pictures";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / (name + ".png"), std::ios::binary) << view.png;
}

std::vector<Json::Value> Rows(const WindowView& view) { return view.All("device_ip"); }

}  // namespace orva::test
