/*
 * Ties the requests of one session to a shared manager and a shared libcurl cache handle. Each
 * request made here takes both from the session in its constructor.
 */
#include "net/httplib/http_session.h"

#include "net/httplib/connections_manager.h"
#include "net/httplib/debug_line.h"
#include "net/httplib/exception.h"

namespace httplib {

ScopedObject<HttpSession> HttpSession::Create() { return ScopedObject<HttpSession>(new HttpSession()); }

HttpSession::HttpSession() : m_manager(new ConnectionsManager()) {
  m_share = curl_share_init();
  if (m_share == nullptr) {
    WriteDebugLine("curl share init failed", kSessionSource, 19);
    // The destructor does not run when a constructor raises; m_manager, already built, is still
    // released as a member.
    throw Exception("network error");
  }
  for (curl_lock_data shared : {CURL_LOCK_DATA_COOKIE, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION}) {
    curl_share_setopt(m_share, CURLSHOPT_SHARE, shared);
  }
}

HttpSession::~HttpSession() {
  if (m_manager) {
    // Shutdown must come before the share cleanup, since libcurl refuses to free a share handle
    // that an easy handle still uses.
    m_manager->Shutdown();
  }
  // Transfers that still refer to the share handle are out of the multi handle by now.
  curl_share_cleanup(m_share);
  m_manager.reset();
}

ScopedObject<HttpRequest> HttpSession::CreateRequest(const std::string& url, const std::string& method,
                                                     const std::string& body, const std::string& headerLine,
                                                     const ScopedObject<HttpRequest::Callback>& callback) {
  return ScopedObject<HttpRequest>(new HttpRequest(*this, url, method, body, headerLine, callback));
}

}  // namespace httplib
