#include "core/sibling/vr_dispatch_events.h"

#include <chrono>

#include "core/log/log.h"
#include "core/thread/singleton.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/wait.h"

VRDispatchEvents* VRDispatchEvents::GetInstance() { return orva::CSingleton<VRDispatchEvents>::GetInstance(); }

VRDispatchEvents::~VRDispatchEvents() {
  Quit();
  CloseEventHandles();
}

void VRDispatchEvents::Start() {
  if (m_watcher.joinable()) {
    return;
  }
  m_startEvent = CreateEvent(nullptr, TRUE, FALSE, kVRDispatchStartEvent);
  m_stopEvent = CreateEvent(nullptr, TRUE, FALSE, kVRDispatchStopEvent);
  m_exitEvent = CreateEvent(nullptr, TRUE, FALSE, kVRDispatchExitEvent);
  m_quitEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_watcher = std::thread([this] { Watch(); });
}

void VRDispatchEvents::Quit() {
  if (m_quitEvent != nullptr) {
    SetEvent(m_quitEvent);
  }
  if (m_watcher.joinable()) {
    m_watcher.join();
  }
}

void VRDispatchEvents::Watch() {
  const HANDLE events[] = {m_startEvent, m_stopEvent, m_quitEvent};
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const DWORD result = WaitForMultipleObjects(3, events, FALSE, INFINITE);
    WriteLog(nullptr, 0, 1, L"PPTVRDispEvent: %d\r\n", static_cast<int>(result));
    if (result == WAIT_OBJECT_0 + 2) {
      SetEvent(m_exitEvent);
      return;
    }
    if (result == WAIT_OBJECT_0 + 1) {
      ResetEvent(m_stopEvent);
      m_state = kStopped;
    } else {
      // A start, or a failed wait, which counts as one and waits again after the pause.
      ResetEvent(m_startEvent);
      m_state = kDistributing;
    }
  }
}

void VRDispatchEvents::CloseEventHandles() {
  for (HANDLE* handle : {&m_exitEvent, &m_startEvent, &m_stopEvent, &m_quitEvent}) {
    if (*handle != nullptr) {
      CloseHandle(*handle);
      *handle = nullptr;
    }
  }
}
