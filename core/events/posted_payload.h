// A heap payload handed to a window with a posted message.
//
// The payload stays owned here until the window's handler takes it, so one
// whose message is never handled (the window went first, or the process ended)
// is freed rather than lost: at the next post once its window is gone, or at
// exit. The message carries a token, never the address: a repeated message,
// one for another window or of another payload type, or one this helper did
// not post takes nothing, so no handler reads freed memory.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>

#include "platform/win/win_types.h"

class CPostedPayloads {
 public:
  using Deleter = void (*)(void*);

  static CPostedPayloads* GetInstance();

  // Holds the payload and posts message to window with its token as lParam;
  // false (the payload freed) when the post failed.
  bool Post(HWND window, UINT message, WPARAM wParam, std::type_index type, void* payload, Deleter deleter);
  // The payload held under token for window, of that type; nullptr otherwise.
  void* Take(HWND window, std::type_index type, LPARAM token);

 private:
  struct SHeld {
    HWND window;
    std::type_index type;
    std::unique_ptr<void, Deleter> payload;
  };

  LPARAM Hold(HWND window, std::type_index type, std::unique_ptr<void, Deleter> payload);
  void Drop(LPARAM token);

  std::mutex m_lock;
  std::map<LPARAM, SHeld> m_held;
  LPARAM m_lastToken = 0;
};

template <typename T>
bool PostOwnedPayload(HWND window, UINT message, WPARAM wParam, std::unique_ptr<T> payload) {
  return CPostedPayloads::GetInstance()->Post(window, message, wParam, typeid(T), payload.release(),
                                              [](void* owned) { delete static_cast<T*>(owned); });
}

// The handler's side: the payload the message carries, once.
template <typename T>
std::unique_ptr<T> TakePostedPayload(HWND window, LPARAM lParam) {
  return std::unique_ptr<T>(static_cast<T*>(CPostedPayloads::GetInstance()->Take(window, typeid(T), lParam)));
}
