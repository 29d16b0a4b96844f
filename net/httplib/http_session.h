// The owner of the in-house HTTP library's transfers: one connections
// manager (its message window, multi handle and watcher thread) and one
// libcurl share handle through which the transfers share cookies, the DNS
// cache and TLS sessions.
//
// A session belongs to the thread that creates it: that thread must serve its
// messages, and every transfer, data callback and request callback runs
// there; no share locks are installed for that reason. Requests are best
// created and started there too (one started elsewhere is handed over to it).
// Destroying the session tells every pending request -2 "cancelled".
#pragma once

#include <curl/curl.h>

#include <string>

#include "net/httplib/http_request.h"
#include "net/httplib/object.h"

namespace httplib {

class ConnectionsManager;

class HttpSession : public Object {
 public:
  // Raises Exception "network error" (or the manager's own texts) when the
  // session cannot be built.
  static ScopedObject<HttpSession> Create();
  ~HttpSession() override;

  ScopedObject<HttpRequest> CreateRequest(const std::string& url, const std::string& method, const std::string& body,
                                          const std::string& headerLine,
                                          const ScopedObject<HttpRequest::Callback>& callback);

  CURLSH* ShareHandle() const { return m_share; }
  ConnectionsManager& Manager() { return *m_manager; }

 private:
  HttpSession();

  CURLSH* m_share = nullptr;
  ScopedObject<ConnectionsManager> m_manager;
};

}  // namespace httplib
