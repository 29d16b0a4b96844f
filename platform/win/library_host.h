// What a library that the program loads by name may ask of the program's
// window layer. Such a library carries no window table of its own: the
// program's windows, its message queues and its copy-data live in the
// program, so the library finds them through this one table, which every
// program built on this layer exports under OrvaLibraryHostServices (looked
// up with dlsym at run time; a host without it simply offers nothing).
// Plain C types only, since the library is a separate build; new members go
// at the end and raise the version.
#pragma once

#include <stdint.h>

extern "C" {

struct SOrvaLibraryHost {
  uint32_t version;
  // The X window showing the window, 0 when it has none (native_window.h).
  unsigned long (*nativeXWindow)(void* window);
  // A top-level window of this user by class and title (either may be null).
  void* (*findWindow)(const wchar_t* className, const wchar_t* title);
  int32_t (*isWindow)(void* window);
  // Sends WM_COPYDATA {code, size, data} with wParam from; waits at most
  // timeoutMs for the receiver. Non-zero when the message was delivered.
  int32_t (*sendCopyData)(void* to, void* from, uint64_t code, const void* data, uint32_t size,
                          uint32_t timeoutMs, int64_t* result);
  // Readies the calling thread to run calls that other threads post to it
  // through its message loop; the token names that thread (null on failure).
  void* (*threadCallTarget)();
  // Runs run(context) on the token's thread after what is already queued there;
  // non-zero when posted. When it was not posted, the caller still owns context.
  int32_t (*postThreadCall)(void* target, void (*run)(void*), void* context);
};

inline constexpr uint32_t kOrvaLibraryHostVersion = 2;
inline constexpr const char* kOrvaLibraryHostSymbol = "OrvaLibraryHostServices";

using OrvaLibraryHostServicesFunction = const SOrvaLibraryHost* (*)();

__attribute__((visibility("default"))) const SOrvaLibraryHost* OrvaLibraryHostServices();
}
