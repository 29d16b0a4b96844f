// Completion callbacks of thread tasks, run once on the user-interface thread.
#pragma once

#include <string>

#include "core/thread/ref_counted.h"

namespace util {

class CallbackBase : public RefCounted {
 public:
  virtual void Run() = 0;
};

// Binds a plain function taking the result number, the starter's user pointer
// and the result text. The worker sets the result; Run calls the function
// once, and a second Run does nothing.
class CallbackT : public CallbackBase {
 public:
  using Function = void (*)(int result, void* user, const std::string& text);

  CallbackT(Function function, void* user) : m_function(function), m_user(user) {}

  void SetResult(int result, std::string text) {
    m_result = result;
    m_text = std::move(text);
  }
  void Run() override {
    if (Function function = m_function) {
      m_function = nullptr;
      function(m_result, m_user, m_text);
    }
  }

 private:
  Function m_function;
  void* m_user;
  std::string m_text;
  int m_result = 0;
};

}  // namespace util
