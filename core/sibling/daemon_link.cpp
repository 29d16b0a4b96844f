#include "core/sibling/daemon_link.h"

#include "core/process/command_line_builder.h"
#include "core/text/program_paths.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/wait.h"

namespace {
constexpr DWORD kQuitWaitSliceMs = 2000;
}

bool StartDaemonProgram() { return StartProgram(JoinPath(GetLessoriaDirectory(), L"OrvashowDaemon.exe"), {L"-i"}); }

CDaemonLink::CDaemonLink(std::function<void(bool)> setExitFlag) : m_setExitFlag(std::move(setExitFlag)) {}

CDaemonLink::~CDaemonLink() {
  if (m_quitEvent != nullptr) {
    SetEvent(m_quitEvent);
  }
  if (m_waiter.joinable()) {
    m_waiter.join();
  }
  CloseEventHandles();
}

void CDaemonLink::Start() {
  m_setExitFlag(false);
  m_startEvent = OpenEvent(EVENT_MODIFY_STATE, TRUE, kDaemonStartEvent);
  if (m_startEvent == nullptr && StartDaemonProgram()) {
    m_startEvent = OpenEvent(EVENT_MODIFY_STATE, TRUE, kDaemonStartEvent);
  }
  if (m_startEvent != nullptr) {
    SetEvent(m_startEvent);
  }
  m_stopEvent = OpenEvent(EVENT_ALL_ACCESS, FALSE, kDaemonStopEvent);
  if (m_stopEvent == nullptr) {
    return;
  }
  m_quitEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_waiter = std::thread([quit = m_quitEvent, stop = m_stopEvent] {
    DWORD result = WAIT_TIMEOUT;
    while ((result = WaitForSingleObject(quit, kQuitWaitSliceMs)) == WAIT_TIMEOUT) {
    }
    SetEvent(stop);  // set on quit and on a failed wait alike
  });
}

void CDaemonLink::Stop() {
  m_setExitFlag(true);
  if (m_quitEvent != nullptr) {
    SetEvent(m_quitEvent);
  }
  if (m_waiter.joinable()) {
    m_waiter.join();
  }
  if (m_startEvent == nullptr && (m_startEvent = OpenEvent(EVENT_MODIFY_STATE, TRUE, kDaemonStartEvent))) {
    SetEvent(m_startEvent);
  }
  if (m_stopEvent == nullptr && !(m_stopEvent = OpenEvent(EVENT_ALL_ACCESS, FALSE, kDaemonStopEvent))) {
    return;
  }
  SetEvent(m_stopEvent);
}

void CDaemonLink::CloseEventHandles() {
  for (HANDLE* handle : {&m_stopEvent, &m_startEvent, &m_quitEvent}) {
    if (*handle != nullptr) {
      CloseHandle(*handle);
      *handle = nullptr;
    }
  }
}
