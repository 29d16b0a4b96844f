/*
 * Reduces an address to a scheme, host and port string that can be compared for equality, or to an
 * empty string when it does not parse or has no host.
 */
#include "platform/maker/zvceflib/page_origin.h"

#include <glib.h>

namespace zvcef {

std::string OriginOf(const std::string& address) {
  GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_SCHEME_NORMALIZE, nullptr);
  if (uri == nullptr) {
    return std::string();
  }
  std::string origin;
  const char* host = g_uri_get_host(uri);
  gchar* scheme = g_ascii_strdown(g_uri_get_scheme(uri), -1);
  if (host && *host && g_strcmp0(scheme, "file") != 0) {
    gchar* lowerHost = g_ascii_strdown(host, -1);
    origin = std::string(scheme) + "://" + lowerHost;
    if (g_uri_get_port(uri) != -1) {
      origin += ":" + std::to_string(g_uri_get_port(uri));
    }
    g_free(lowerHost);
  }
  g_free(scheme);
  g_uri_unref(uri);
  return origin;
}

}  // namespace zvcef
