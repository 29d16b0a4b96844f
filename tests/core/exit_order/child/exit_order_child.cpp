// The program's subsystems that own threads, each started the way the program
// starts it and left running while the process exits.
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/events/event_bus.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "core/thread/thread_task.h"
#include "net/cssdk/cssdk_holder.h"
#include "net/http_task_manager.h"
#include "net/upload/upload_task_manager.h"
#include "platform/net/stream_listener.h"
#include "platform/win/handle_table.h"
#include "platform/win/message_queue.h"
#include "platform/win/thread.h"
#include "platform/win/timer.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "remote/processor/packet_processor.h"
#include "remote/service/phone_link_service.h"
#include "tests/core/exit_order/child/exit_rounds.h"
#include "unowrap/uno_application.h"
#include "updatebus/update_assistant.h"

namespace {

// A worker with a message loop and a timer, left running at exit as a window thread is.
DWORD TimerLoop(void*) {
  SetTimer(nullptr, 1, 1, nullptr);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  return 0;
}

// A task that runs until the process ends it.
class CSpinningTask : public util::ThreadTask {
 public:
  ~CSpinningTask() override {
    m_stop = true;
    Join();
  }
  void Run() override {
    while (!m_stop) WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"exit-order spin");
  }
  std::atomic<bool> m_stop{false};
};

std::unique_ptr<CStreamListener> Loopback() { return CStreamListener::ListenTcp(0, true); }

// Held as the program's start-up holds it, and ended with it.
void StartPhoneLink() {
  static CPhoneLinkService link{SPhoneLinkParts{Loopback, Loopback}};
  link.Start();
}

// A phone's file half received, its part file still mapped, when the process exits.
void StartPhoneFileReceive() {
  const std::string target = std::string(std::getenv("ORVASHOW_HOME")) + "/received.bin";
  std::wstring finalPath;
  if (!GetPhoneFileTransfer()->RecvFileContinuingly(4, Utf8ToWide(target), finalPath, 5000, 0x5EED, kRecvStepStart, 0,
                                                    nullptr, 0)) {
    std::exit(6);
  }
}

// Loaded by name and started on a loopback port, as its host does; the host
// never ends it.
void StartUpdateAssistant() {
  void* library = dlopen(TANDREL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  using Factory = assistantOrvane::kyr::UpdateAssistantInterface* (*)();
  auto factory =
      library ? reinterpret_cast<Factory>(dlsym(library, "_ZN15assistantOrvane3kyr23CUpdateAssistantFactory11GetInstanceEv"))
              : nullptr;
  if (!factory) std::exit(4);
  const std::string home = std::getenv("ORVASHOW_HOME");
  factory()->InitLog((home + "/tandrel").c_str(), (home + "/sdk.log").c_str());
  if (!factory()->Start("classroom", "127.0.0.1", 0, 0)) std::exit(5);
}

// The office library loaded by name, as the program loads it, and started on
// the office's local runtime only: starting the office itself takes seconds,
// while the library's own threads and singletons are all there without it.
void StartOfficeLibrary() {
  void* library = dlopen(OFFICE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  auto entry = library ? reinterpret_cast<UNO::IUNOApplication* (*)()>(dlsym(library, "GetUNOApplication")) : nullptr;
  if (!entry) std::exit(4);
  if (!entry()->Initialize(false, nullptr)) std::exit(5);
}

const orva::test::SExitSubsystem kSubsystems[] = {
    {"log", [] { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"exit-order %d", 1); }},
    {"event-bus", [] { CEventBus::GetInstance(); }},
    {"http-engine", [] { CHttpTaskManager::GetInstance()->Initialize(); }},
    {"upload-engine", [] { CUploadTaskManager::GetInstance()->Initialize(); }},
    {"content-service", [] { CreateCssdkInstance(); }},
    {"window-thread", [] { CloseHandle(CreateThread(nullptr, 0, TimerLoop, nullptr, 0, nullptr)); }},
    {"thread-task", [] { static CSpinningTask task; task.Start(); }},
    {"packet-processor", [] { CPacketProcessor::GetInstance()->Init(); }},
    {"phone-link", StartPhoneLink},
    {"phone-file-receive", StartPhoneFileReceive},
    {"update-assistant", StartUpdateAssistant},
    {"office-library", StartOfficeLibrary},
    // Its workers, and the start-up thread that walks the process list for the host.
    {"presentation-manager", [] { CPPTControllerManager::GetInstance(); }},
};

}  // namespace

// exit_order_child <subsystem> <rounds>
int main(int argc, char** argv) { return orva::test::RunExitRounds(kSubsystems, argc, argv); }
