// The convention of every class reached through GetInstance: the instance is
// made on first use under a lock, with a second test inside it, and deleted at
// process exit. Exit deletes instances in the reverse order of their creation,
// so a service that others use while they go (the event bus, say) outlives
// every singleton that was first used after it. Singletons never used are
// never created; exit routines must not create new ones.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace orva {

// Registers a routine to run at process exit, the latest first.
void RunAtExit(std::function<void()> routine);

template <typename T>
class CSingleton {
 public:
  static T* GetInstance() {
    if (T* instance = s_instance.load(std::memory_order_acquire)) {
      return instance;
    }
    std::lock_guard<std::mutex> lock(s_lock);
    T* instance = s_instance.load(std::memory_order_relaxed);
    if (instance == nullptr) {
      instance = new T();
      s_instance.store(instance, std::memory_order_release);
      RunAtExit([] { delete s_instance.exchange(nullptr); });
    }
    return instance;
  }

 private:
  static inline std::mutex s_lock;
  static inline std::atomic<T*> s_instance{nullptr};
};

}  // namespace orva
