// A link to the hub that keeps everything it received, for the bus tests.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/maker/actora/wire/hub_link.h"

namespace orva::test {

// The link's callbacks change one record under a mutex and wake the waiters; a test either waits
// for a condition on that record or takes a copy of it.
class RecordingLink : public actora::IHubLinkEvents {
 public:
  RecordingLink() : link(*this) {}
  // The mutex, the condition and the record are declared after the link and so are destroyed
  // before it. Closing first keeps late callbacks from reaching them.
  ~RecordingLink() override { link.Close(); }

  struct Seen {
    std::vector<actora::BusMessage> messages;
    // Holds the latest file alone, since a new begin empties it.
    std::string file;
    int fileBegins = 0;
    int fileEnds = 0;
    int fileCancels = 0;
    bool closed = false;
  };

  // True as soon as the condition holds, also when it already did before the call; false after the
  // deadline. The condition runs with the mutex held, so it must not call Snapshot or WaitFor on
  // the same link.
  bool WaitFor(const std::function<bool(const Seen&)>& done, int deadlineMs = 20000) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(deadlineMs), [&] { return done(m_seen); });
  }
  Seen Snapshot() {
    std::lock_guard lock(m_mutex);
    return m_seen;
  }

  actora::CHubLink link;

 private:
  template <typename F>
  void Change(F&& change) {
    {
      std::lock_guard lock(m_mutex);
      change(m_seen);
    }
    // Notified after the lock is released, so a woken waiter does not run straight into a held
    // mutex.
    m_changed.notify_all();
  }
  void OnBusMessage(const actora::BusMessage& message) override {
    Change([&](Seen& seen) { seen.messages.push_back(message); });
  }
  void OnFileBegin(const Json::Value&) override {
    Change([](Seen& seen) { ++seen.fileBegins; seen.file.clear(); });
  }
  void OnFileData(const char* data, size_t length) override {
    Change([&](Seen& seen) { seen.file.append(data, length); });
  }
  void OnFileEnd() override {
    Change([](Seen& seen) { ++seen.fileEnds; });
  }
  void OnFileCancel() override {
    Change([](Seen& seen) { ++seen.fileCancels; });
  }
  void OnLinkClosed() override {
    Change([](Seen& seen) { seen.closed = true; });
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  Seen m_seen;
};

inline bool HasMessage(const RecordingLink::Seen& seen, const std::string& name) {
  for (const auto& message : seen.messages) {
    if (message.name == name) return true;
  }
  return false;
}

}  // namespace orva::test
