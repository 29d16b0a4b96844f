// One object of T per process: made on first request, ended only by Destroy.
#pragma once

#include <mutex>

namespace UNO {

template <class T>
class CUNOSingleton {
 public:
  static T& Instance() {
    std::lock_guard<std::mutex> hold(s_lock);
    if (!s_instance) {
      s_instance = new T();
    }
    return *s_instance;
  }
  static bool Exists() {
    std::lock_guard<std::mutex> hold(s_lock);
    return s_instance != nullptr;
  }

 protected:
  static void Destroy() {
    T* instance = nullptr;
    {
      std::lock_guard<std::mutex> hold(s_lock);
      instance = s_instance;
      s_instance = nullptr;
    }
    delete instance;
  }

 private:
  static inline std::mutex s_lock;
  static inline T* s_instance = nullptr;
};

}  // namespace UNO
