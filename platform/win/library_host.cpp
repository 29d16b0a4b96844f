#include "platform/win/library_host.h"

#include <mutex>

#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/native_window.h"
#include "platform/win/window.h"

namespace {

HWND AsWindow(void* window) { return static_cast<HWND>(window); }

unsigned long NativeXWindow(void* window) { return GetNativeXWindow(AsWindow(window)); }

void* FindTopLevelWindow(const wchar_t* className, const wchar_t* title) { return FindWindow(className, title); }

int32_t IsLiveWindow(void* window) { return IsWindow(AsWindow(window)) ? 1 : 0; }

int32_t SendCopyData(void* to, void* from, uint64_t code, const void* data, uint32_t size, uint32_t timeoutMs,
                     int64_t* result) {
  COPYDATASTRUCT copy;
  copy.dwData = static_cast<ULONG_PTR>(code);
  copy.cbData = size;
  copy.lpData = const_cast<void*>(data);
  DWORD_PTR answer = 0;
  LRESULT sent = SendMessageTimeout(AsWindow(to), WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                                    reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, timeoutMs, &answer);
  if (result) {
    *result = static_cast<int64_t>(answer);
  }
  return sent != 0 ? 1 : 0;
}

constexpr UINT kThreadCallMessage = WM_APP + 0x3A1;
constexpr const wchar_t* kThreadCallClass = L"OrvaLibraryThreadCall";

LRESULT ThreadCallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kThreadCallMessage) {
    return DefWindowProc(window, message, wParam, lParam);
  }
  reinterpret_cast<void (*)(void*)>(wParam)(reinterpret_cast<void*>(lParam));
  return 0;
}

// One message-only window per thread that asks, made on that thread so that its
// loop serves the calls.
void* ThreadCallTarget() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &ThreadCallProcedure;
    windowClass.lpszClassName = kThreadCallClass;
    RegisterClassEx(&windowClass);
  });
  thread_local HWND target =
      CreateWindowEx(0, kThreadCallClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  return target;
}

int32_t PostThreadCall(void* target, void (*run)(void*), void* context) {
  return PostMessage(AsWindow(target), kThreadCallMessage, reinterpret_cast<WPARAM>(run),
                     reinterpret_cast<LPARAM>(context))
             ? 1
             : 0;
}

constexpr SOrvaLibraryHost kHost{kOrvaLibraryHostVersion, &NativeXWindow, &FindTopLevelWindow, &IsLiveWindow,
                                 &SendCopyData, &ThreadCallTarget, &PostThreadCall};

}  // namespace

const SOrvaLibraryHost* OrvaLibraryHostServices() { return &kHost; }
