// An event-bus event sent from a worker thread to a subscriber on the UI
// thread, through message 9025 and the handling the main frame gives it,
// against a bare cross-thread SendMessage to a plain window that answers at
// once, in one run. Both windows live on one UI thread serving its queue;
// the sends alternate in rounds so that load on the machine falls on both
// alike. Prints each path's median time per send and their ratio.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/events/event_bus.h"
#include "core/events/event_delegate.h"
#include "platform/win/message_queue.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"

namespace {

constexpr int32_t kBenchEvent = 99025;
constexpr UINT kPlainMessage = 0x8001;
constexpr int kRounds = 21;
constexpr int kSendsPerRound = 2000;

std::atomic<int64_t> g_delivered{0};

struct SCounter {
  bool OnEvent(SEventRecord*) {
    ++g_delivered;
    return true;
  }
};

// As the main frame answers 9025 and 9026.
LRESULT FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSentEventMessage || message == kPostedEventMessage) {
    return CEventBus::HandleFrameMessage(message, wParam, lParam);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPlainMessage) return static_cast<LRESULT>(wParam);
  return DefWindowProc(window, message, wParam, lParam);
}

HWND MakeWindow(const wchar_t* className, WNDPROC procedure) {
  WNDCLASSEX windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = className;
  RegisterClassEx(&windowClass);
  return CreateWindowEx(0, className, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

template <typename Send>
double NanosecondsPerSend(Send send) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSendsPerRound; ++i) send(i);
  const auto spent = std::chrono::steady_clock::now() - start;
  return std::chrono::duration<double, std::nano>(spent).count() / kSendsPerRound;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  std::atomic<HWND> frame{nullptr};
  std::atomic<HWND> plain{nullptr};
  std::atomic<DWORD> uiThread{0};
  std::thread ui([&] {
    uiThread = GetCurrentThreadId();
    plain = MakeWindow(L"BenchPlainWindow", PlainProcedure);
    frame = MakeWindow(L"BenchFrameWindow", FrameProcedure);
    MSG message{};
    while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
  });
  while (frame.load() == nullptr) std::this_thread::yield();

  SCounter counter;
  CEventBus::GetInstance()->SetMainWindow(frame.load());
  CEventBus::GetInstance()->Subscribe(kBenchEvent, MakeEventDelegate(&counter, &SCounter::OnEvent));

  std::vector<double> event;
  std::vector<double> bare;
  for (int round = 0; round < kRounds; ++round) {
    event.push_back(NanosecondsPerSend([](int i) { BroadcastEvent(kBenchEvent, i, 0); }));
    bare.push_back(NanosecondsPerSend([&](int i) { SendMessage(plain.load(), kPlainMessage, i, 0); }));
  }
  const int64_t expected = static_cast<int64_t>(kRounds) * kSendsPerRound;
  PostThreadMessage(uiThread.load(), WM_QUIT, 0, 0);
  ui.join();

  const double eventNs = Median(event);
  const double bareNs = Median(bare);
  std::printf("event through 9025 to a subscriber: %.0f ns per send (%lld of %lld delivered)\n", eventNs,
              static_cast<long long>(g_delivered.load()), static_cast<long long>(expected));
  std::printf("bare cross-thread SendMessage:      %.0f ns per send\n", bareNs);
  std::printf("ratio: %.2f\n", eventNs / bareNs);
  return g_delivered.load() == expected ? 0 : 1;
}
