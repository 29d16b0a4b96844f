#include "platform/win/library_host.h"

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

constexpr SOrvaLibraryHost kHost{kOrvaLibraryHostVersion, &NativeXWindow, &FindTopLevelWindow, &IsLiveWindow,
                                 &SendCopyData};

}  // namespace

const SOrvaLibraryHost* OrvaLibraryHostServices() { return &kHost; }
