// One request of a tree fetch: it is sent through one of the cloud request
// helpers and its reply comes back, on the user-interface thread, to the
// fetch's answer handler, as the answer text, or as nothing when the transfer
// failed or the platform refused the request (both are logged here).
//
// Replies do not go to the request object itself but through one process-wide
// router, keyed by a serial that travels as the request's listener value and
// is never reused. Destroying a request forgets its serial and cancels its
// task, so a reply that arrives later (a task that was already delivering
// cannot be cancelled) finds no receiver and is dropped instead of reaching a
// fetch that is gone. Send, destroy and the handlers belong to the
// user-interface thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CHttpDelegateBase;

class CTreeRequest {
 public:
  // Queues the request with the given completion delegate and listener value
  // and returns the task id (0: not queued).
  using Sender = std::function<uint32_t(const CHttpDelegateBase& completion, void* listener)>;
  // answer is null when the request failed or was refused.
  using Handler = std::function<void(const std::string* answer)>;

  // what names the request in the log ("category relations", ...).
  explicit CTreeRequest(std::wstring what);
  ~CTreeRequest();
  CTreeRequest(const CTreeRequest&) = delete;
  CTreeRequest& operator=(const CTreeRequest&) = delete;

  // False, and the handler is never called, when nothing could be queued; a
  // request still out is forgotten first.
  bool Send(const Sender& sender, Handler handler);
  bool Pending() const { return m_serial != 0; }
  // Forgets the request; its reply, should it still come, is dropped.
  void Cancel();

 private:
  friend class CTreeReplyRouter;
  void OnReply(int32_t code, const std::string& body);

  std::wstring m_what;
  Handler m_handler;
  uintptr_t m_serial = 0;
  uint32_t m_taskId = 0;
};
