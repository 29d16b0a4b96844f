// The world of a Liftwell run: the classroom hub in this process, the three
// named events made here as the starting program would, a package in the
// upgrade folder, fake classroom devices and Liftwell itself as processes,
// and the window read through its probing answers.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/maker/actora/wire/classroom_hub.h"
#include "platform/win/win_types.h"
#include "tests/support/program_folder.h"
#include "tests/upgrade/window_prober.h"

namespace orva::test {

inline constexpr const char* kPackageName = "ver1.11.7.r4100_1702.exe";

class ChildProcess {
 public:
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // The exit code once it ended within the deadline; -1 otherwise.
  int WaitExit(int deadlineMs = 20000);
  pid_t Pid() const { return m_pid; }

 private:
  pid_t m_pid = -1;
  bool m_reaped = false;
};

class LiftwellTest : public ProgramFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WritePackage(size_t bytes);
  ChildProcess& StartDevice(const std::string& id, std::vector<std::string> extra = {});
  ChildProcess& StartLiftwell();
  // The running window; null when none appeared within the deadline.
  HWND WaitForWindow(const wchar_t* className = L"Orvashow_UPDATE");
  // Probes the window until the condition holds; false after the deadline.
  bool WaitForView(HWND window, const std::function<bool(const WindowView&)>& done, int deadlineMs = 30000);
  WindowView View(HWND window) { return m_prober.Probe(window); }
  // Devices' reports of that state the hub carried to the teacher, by device.
  int DevicesReported(int state) const;
  void KeepPicture(const WindowView& view, const std::string& name) const;

  actora::CClassroomHub hub;
  uint16_t hubPort = 0;
  HANDLE startEvent = nullptr;
  HANDLE stopEvent = nullptr;
  HANDLE exitEvent = nullptr;
  std::vector<std::unique_ptr<ChildProcess>> children;

 private:
  CWindowProber m_prober;
};

// Rows of the device list, in their order: the "device_ip" controls.
std::vector<Json::Value> Rows(const WindowView& view);

}  // namespace orva::test
