#include "classroom/plugin/cef_ipc_queue.h"

#include "app/browser/zv_cef_lib.h"
#include "app/services/kyr_player.h"
#include "core/text/string_convert.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/wait.h"

namespace {

constexpr const wchar_t* kAnswerMethod = L"InvokeNativeMethod";
constexpr const wchar_t* kNoAnswer = L"{}";

}  // namespace

CCefIpcQueue* CCefIpcQueue::GetInstance() {
  static CCefIpcQueue queue([]() -> IKyrPlayer& { return KyrPlayerSlot::Get(); },
                            [](HWND page, const std::wstring& method, const std::wstring& answer) {
                              CZvCefLib::GetInstance()->IpcInfo(page, method, answer);
                            });
  return &queue;
}

CCefIpcQueue::CCefIpcQueue(std::function<IKyrPlayer&()> plugin, Answer answer)
    : m_plugin(std::move(plugin)), m_answer(std::move(answer)) {}

CCefIpcQueue::~CCefIpcQueue() {
  SignalStop();
  if (m_worker.joinable()) m_worker.join();
  if (m_queued != nullptr) ::CloseHandle(m_queued);
  if (m_stop != nullptr) ::CloseHandle(m_stop);
}

void CCefIpcQueue::Start() {
  if (m_worker.joinable()) return;  // one worker for the run
  {
    std::lock_guard lock(m_queueLock);
    if (m_queued == nullptr) m_queued = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (m_stop == nullptr) m_stop = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // Calls posted before the worker existed are forwarded at once.
    if (!m_messages.empty()) ::SetEvent(m_queued);
  }
  ::ResetEvent(m_stop);
  m_worker = std::thread(&CCefIpcQueue::CefIpcThreadProc, this);
}

// The worker ends after the call under way; it is joined at exit.
void CCefIpcQueue::SignalStop() {
  if (m_stop != nullptr) ::SetEvent(m_stop);
}

void CCefIpcQueue::Post(const std::string& json, HWND page) {
  std::lock_guard lock(m_queueLock);
  m_messages.push_back(CefIpcMessage{page, CefIpcMessage::kForwardedCall, json});
  if (m_queued != nullptr) ::SetEvent(m_queued);
}

void CCefIpcQueue::CefIpcThreadProc() {
  const HANDLE events[] = {m_stop, m_queued};  // the stop first: it wins when both are set
  for (;;) {
    if (::WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return;
    ::ResetEvent(m_queued);
    CefIpcMessage message;
    while (::WaitForSingleObject(m_stop, 0) == WAIT_TIMEOUT && TakeMessage(message)) Forward(message);
  }
}

bool CCefIpcQueue::TakeMessage(CefIpcMessage& message) {
  std::lock_guard lock(m_queueLock);
  if (m_messages.empty()) return false;
  message = std::move(m_messages.front());
  m_messages.pop_front();
  return true;
}

void CCefIpcQueue::Forward(const CefIpcMessage& message) {
  if (message.kind != CefIpcMessage::kForwardedCall) return;
  const std::optional<std::string> answer = m_plugin().InvokeNativeMethod(message.request);
  m_answer(message.page, kAnswerMethod, answer ? Utf8ToWide(*answer) : std::wstring(kNoAnswer));
}
