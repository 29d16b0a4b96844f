/*
 * Turns on redirect following for one handle, with the permitted protocols chosen from the scheme
 * of the starting address.
 */
#include "net/transfer_bounds.h"

#include <strings.h>

void FollowRedirectsBounded(CURL* easy, const std::string& url) {
  const bool secure = ::strncasecmp(url.c_str(), "https://", 8) == 0;
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
}
