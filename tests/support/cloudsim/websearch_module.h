// The outside web search services the search panel reads, on any host name
// the tests point the three web host settings at: the result page of the web
// search ("/s": an HTML page with one 【PPT】 hit per presentation, 50 a page by
// "pn"), and the image search's JSON answer ("/search/acjson": 60 pictures a
// page, their objURL values in the service's substituted form). Pages come in
// UTF-8 or GBK, with or without a charset, whole or cut short, with Set-Cookie
// lines when asked. Handlers run on the server's threads; the shape is set
// before the server starts, except the charset and
// the cut, which may change between requests.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class WebSearchModule : public IServiceModule {
 public:
  enum class ECharset { kUtf8, kGbk, kGbkWithoutCharset };

  // How many hits the services have for any keyword.
  void SetPresentations(int total) { m_presentations = total; }
  void SetPictures(int total) { m_pictures = total; }
  void SetCharset(ECharset charset) { m_charset = charset; }
  // Result pages end before their "</html>".
  void SetCutPages(bool cut) { m_cut = cut; }
  void SetCookies(std::vector<std::string> cookies) { m_cookies = std::move(cookies); }
  // A comment of that many bytes in every result page, for pages of a size.
  void SetPagePadding(size_t bytes) { m_padding = bytes; }
  void Register(CloudServer& server) override;

  // The address of presentation i and of picture i as the services list them (pictures decoded).
  static std::string PresentationAddress(int i);
  static std::string PictureAddress(int i);
  // A picture address in the image service's substituted form.
  static std::string EncodeObjUrl(const std::string& address);

 private:
  Reply Presentations(const RecordedRequest& request) const;
  Reply Pictures(const RecordedRequest& request) const;

  int m_presentations = 0;
  int m_pictures = 0;
  // Tests change these between requests while the server's threads read them.
  std::atomic<ECharset> m_charset{ECharset::kUtf8};
  std::atomic<bool> m_cut{false};
  std::vector<std::string> m_cookies;
  size_t m_padding = 0;
};

}  // namespace orva::test::cloudsim
