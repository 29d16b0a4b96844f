/*
 * Keeps a per-view record of origins and answers whether the committed document's origin is among
 * them. Attach must run on a content manager before Of can find its record.
 */
#include "platform/maker/zvceflib/view_trust.h"

#include <webkit2/webkit2.h>

#include "platform/maker/zvceflib/local_scheme.h"

namespace zvcef {

namespace {

constexpr const char* kTrustKey = "orvashow-view-trust";

}  // namespace

CViewTrust* CViewTrust::Attach(WebKitUserContentManager* content, void* hostWindow) {
  auto* trust = new CViewTrust(hostWindow);
  // The content manager deletes the record when it goes, or when another is attached under the
  // same key.
  g_object_set_data_full(G_OBJECT(content), kTrustKey, trust,
                         [](gpointer data) { delete static_cast<CViewTrust*>(data); });
  return trust;
}

CViewTrust* CViewTrust::Of(WebKitWebView* view) {
  return view ? Of(webkit_web_view_get_user_content_manager(view)) : nullptr;
}

CViewTrust* CViewTrust::Of(WebKitUserContentManager* content) {
  return content ? static_cast<CViewTrust*>(g_object_get_data(G_OBJECT(content), kTrustKey)) : nullptr;
}

void CViewTrust::AllowOriginOf(const std::string& address) {
  if (std::string origin = OriginOf(address); !origin.empty()) {
    m_origins.insert(origin);
  }
}

bool CViewTrust::TrustsMainFrame() const {
  // Before the first commit, or after one without a host, the origin is empty and refused at once.
  return !m_committedOrigin.empty() &&
         (m_committedOrigin == CLocalScheme::Origin() || m_origins.count(m_committedOrigin) != 0);
}

}  // namespace zvcef
