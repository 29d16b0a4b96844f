#include "core/thread/main_thread_queue.h"

#include "core/log/log.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace util::detail {

namespace {

constexpr const wchar_t* kWindowClass = L"OrvaMainThreadQueue";

void RegisterQueueClass(WNDPROC procedure) {
  static std::once_flag registered;
  std::call_once(registered, [procedure] {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassEx(&windowClass);
  });
}

}  // namespace

MainThreadNotify::MainThreadNotify() {
  RegisterQueueClass(&MainThreadNotify::WindowProcedure);
  m_window = CreateWindowEx(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (m_window == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"MainThreadNotify: the message window could not be made");
    return;
  }
  SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MainThreadNotify::~MainThreadNotify() {
  if (m_window != nullptr) {
    SetWindowLongPtr(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
  }
}

bool MainThreadNotify::Notify() {
  return m_window != nullptr && PostMessage(m_window, kMainThreadNotifyMessage, 0, 0) != FALSE;
}

LRESULT MainThreadNotify::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kMainThreadNotifyMessage) {
    return DefWindowProc(window, message, wParam, lParam);
  }
  auto* self = reinterpret_cast<MainThreadNotify*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (self != nullptr) {
    try {
      self->OnNotify();
    } catch (...) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"MainThreadFuncQueue: a queued call threw; dropped");
    }
  }
  return 0;
}

MainThreadFuncQueue& MainThreadFuncQueue::Instance() {
  static auto* queue = new MainThreadFuncQueue();  // lives through exit: late pushes stay harmless
  return *queue;
}

void MainThreadFuncQueue::Push(std::function<void()> callable) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_queue.push_back(std::move(callable));
}

void MainThreadFuncQueue::PostTask(std::function<void()> callable) {
  Push(std::move(callable));
  Notify();
}

void MainThreadFuncQueue::OnNotify() {
  std::deque<std::function<void()>> taken;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    taken.swap(m_queue);
  }
  for (auto& callable : taken) {
    callable();  // an empty callable throws, and the rest of the batch is dropped
  }
}

}  // namespace util::detail
