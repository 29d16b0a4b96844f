/*
 * Generates search answers on request instead of storing them: Register ties two GET routes to two
 * const methods, which read the "pn" offset, clamp the hits left to a page and write them as HTML
 * or JSON text. Hits are numbered by absolute position, so the second page goes on where the first
 * ended. The address functions are static and feed both the answers and any caller that needs the
 * expected address. HTML is built in UTF-8 and converted only once it is complete.
 */
#include "tests/support/cloudsim/websearch_module.h"

#include <iconv.h>

#include <algorithm>
#include <cstdlib>

namespace orva::test::cloudsim {
namespace {

std::string ToGbk(const std::string& utf8) {
  iconv_t convert = iconv_open("GBK", "UTF-8");
  // GBK needs at most two bytes for a character, so this room is ample; "第" goes from three UTF-8
  // bytes to two.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* to = out.data();
  size_t outLeft = out.size();
  iconv(convert, &in, &inLeft, &to, &outLeft);
  iconv_close(convert);
  // iconv has counted outLeft down by what it wrote, so the difference is the converted length.
  out.resize(out.size() - outLeft);
  return out;
}

// atoi gives 0 for text that does not start with a number, which means the first page.
int PageStart(const RecordedRequest& request) { return std::atoi(request.Query("pn").c_str()); }

}  // namespace

std::string WebSearchModule::PresentationAddress(int i) { return "http://files.example.com/lesson" + std::to_string(i) + ".ppt"; }

std::string WebSearchModule::PictureAddress(int i) { return "http://img.example.com/a" + std::to_string(i) + ".jpg"; }

// Replaces each character by the one at the same position in kCoded, while the three separators
// become longer marks: ".jpg" turns into "_z&e3B3r2".
std::string WebSearchModule::EncodeObjUrl(const std::string& address) {
  static const std::string kPlain = "7dgjmoru140852vsnkheb963wtqplifcaxyz";
  static const std::string kCoded = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string coded;
  for (char c : address) {
    if (c == '.') {
      coded += "_z&e3B";
    } else if (c == '/') {
      coded += "AzdH3F";
    } else if (c == ':') {
      coded += "_z2C$q";
    } else {
      // A character outside the table, such as a capital or a hyphen, passes unchanged.
      const size_t at = kPlain.find(c);
      coded += at == std::string::npos ? c : kCoded[at];
    }
  }
  return coded;
}

void WebSearchModule::Register(CloudServer& server) {
  // The handlers keep a pointer to this module, so it must outlive their use by the server.
  server.Route("GET", "/s", [this](const RecordedRequest& request) { return Presentations(request); });
  server.Route("GET", "/search/acjson", [this](const RecordedRequest& request) { return Pictures(request); });
}

Reply WebSearchModule::Presentations(const RecordedRequest& request) const {
  const int start = PageStart(request);
  // With 120 presentations, "pn" 100 gives 20 hits and "pn" 150 gives none, not a negative count.
  const int count = std::clamp(m_presentations - start, 0, 50);
  std::string page = "<html><head><title>搜索结果</title></head><body>\n";
  for (int i = start; i < start + count; ++i) {
    page += "<div class=\"result\"><font size=-1><b>【PPT】</b></font><a href=\"" + PresentationAddress(i) +
            "\" target=\"_blank\">第" + std::to_string(i) + "课 <em>课件</em> 讲义</a></div>\n";
  }
  if (m_padding) page += "<!--" + std::string(m_padding, 'x') + "-->";
  page += "</body>";
  if (!m_cut) page += "</html>";
  // Both GBK settings convert the body; they differ only in whether the content type names the
  // charset.
  Reply reply = Reply::Bytes(m_charset == ECharset::kUtf8 ? page : ToGbk(page));
  reply.contentType = m_charset == ECharset::kUtf8 ? "text/html; charset=utf-8"
                      : m_charset == ECharset::kGbk ? "text/html; charset=GBK"
                                                   : "text/html";
  for (const std::string& cookie : m_cookies) reply.headers.emplace_back("Set-Cookie", cookie);
  return reply;
}

Reply WebSearchModule::Pictures(const RecordedRequest& request) const {
  const int start = PageStart(request);
  const int count = std::clamp(m_pictures - start, 0, 60);
  std::string body = "{\"queryEnc\":\"x\",\"data\":[";
  for (int i = start; i < start + count; ++i) {
    // The comma depends on the page's start, not on zero: a page starting at 60 must not open its
    // array with one.
    body += std::string(i > start ? "," : "") + "{\"thumbURL\":\"http://thumb.example.com/t" + std::to_string(i) +
            ".jpg\",\"fromPageTitleEnc\":\"图片 " + std::to_string(i) + "\",\"objURL\":\"" +
            EncodeObjUrl(PictureAddress(i)) + "\"}";
  }
  body += "]}";
  return Reply::Json(body);
}

}  // namespace orva::test::cloudsim
