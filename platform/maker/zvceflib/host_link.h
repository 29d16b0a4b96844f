// The library's way back to the program: the program's window layer, found
// through the table it exports (platform/win/library_host.h), and a reporter
// thread that delivers the library's copy-data reports to the program's main
// window (class "Orvashow") or to a page's host window.
//
// Reports leave the browser thread at once and are delivered in order by the
// reporter, because delivering waits for the program's UI thread, and that
// thread may itself be waiting for the browser thread. A report that cannot
// be delivered (no main window, no host table) is dropped and logged.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win/library_host.h"

namespace zvcef {

class CHostLink {
 public:
  CHostLink();
  ~CHostLink();
  CHostLink(const CHostLink&) = delete;
  CHostLink& operator=(const CHostLink&) = delete;

  bool Available() const { return m_host != nullptr; }
  // The X window showing the program's window, 0 when there is none.
  unsigned long XWindowOf(void* window) const;

  void Start();
  // Delivers what is queued (each waiting at most the send time-out) and joins.
  void Stop();
  // Any thread: WM_COPYDATA {code, bytes} to the main window, wParam sender.
  void Report(void* sender, uint64_t code, std::string bytes);
  // Any thread: the same to a page's own host window, wParam 0.
  void ReportTo(void* window, uint64_t code, std::string bytes);

 private:
  struct SReport {
    void* to;  // null: the main window
    void* sender;
    uint64_t code;
    std::string bytes;
  };
  void Deliver(const SReport& report) const;
  void Serve();

  const SOrvaLibraryHost* m_host = nullptr;
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::deque<SReport> m_queue;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace zvcef
