// Runs every transfer of one HttpSession on a single libcurl multi handle
// without blocking the thread that owns the session.
//
// That thread owns a hidden window of the system class "Message"; all libcurl
// work (adding handles, driving sockets and timers, collecting finished
// transfers) and every callback run in its window procedure. The watcher
// thread (socket_watcher.h) only waits on the sockets libcurl reported
// through its socket callback and posts the notification 0x8780; the window
// procedure then drives libcurl for the ready sockets and its timer, reports
// finished transfers, and hands the watcher its next sockets and time limit.
//
// Add, CancelAll and Shutdown belong to the owning thread; Add called on
// another thread posts the transfer to it instead, since the multi handle has
// no lock. Shutdown tells every pending transfer -2 "cancelled", stops the
// watcher and destroys the window; transfers added after it are dropped.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "net/httplib/http_request.h"
#include "net/httplib/object.h"
#include "platform/win/win_types.h"

namespace httplib {

class SocketWatcher;

class ConnectionsManager : public Object {
 public:
  static constexpr UINT kNotifyMessage = 0x8780;
  static constexpr UINT kHandedOverMessage = 0x8781;  // transfers added on another thread

  // Raises Exception "cannot create message wnd", "network error" or
  // libcurl's text for a multi option it refuses.
  ConnectionsManager();
  ~ConnectionsManager() override;

  // Raises Exception with libcurl's text when the handle cannot be added.
  void Add(const ScopedObject<cUrlData>& transfer);
  void CancelAll();
  void Shutdown();

  // How long the watcher waits for libcurl's timer of timeoutMs (-1: none):
  // as asked below a second, 80 ms for a second or more, 60 s without a timer.
  static std::chrono::microseconds WaitTimeFor(long timeoutMs);

  HWND Window() const { return m_window; }

 private:
  static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static int SocketCallback(CURL* easy, curl_socket_t socket, int what, void* manager, void* socketData);
  static int TimerCallback(CURLM* multi, long timeoutMs, void* manager);

  void AddOnOwningThread(cUrlData* transfer);
  void TakeHandedOver();
  void OnNotify();
  void ProcessDone();
  void HandOverToWatcher(int running);
  void DropTransfer(cUrlData* transfer, bool cancelled);

  bool m_stopping = false;
  CURLM* m_multi = nullptr;
  HWND m_window = nullptr;
  DWORD m_owningThread = 0;
  std::set<cUrlData*> m_active;
  std::map<curl_socket_t, short> m_sockets;  // what libcurl asked to have watched
  std::unique_ptr<SocketWatcher> m_watcher;

  std::mutex m_handOverLock;
  std::vector<cUrlData*> m_handedOver;  // each holds a reference
};

}  // namespace httplib
