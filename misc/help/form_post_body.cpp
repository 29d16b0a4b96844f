/*
 * Builds the form field in two stages: EscapedText prepares single texts, FormPostBody codes the
 * finished document.
 */
#include "misc/help/form_post_body.h"

#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

std::string ReplaceEvery(std::string text, const std::string& from, const std::string& to) {
  // Resumes behind the inserted text; otherwise the "%" of "%25" would be found again without end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

std::string EscapedText(const std::wstring& text) { return ReplaceEvery(WideToUtf8(text), "%", "%25"); }

std::string FormPostBody(const Json::Value& document) {
  const std::string coded = WideToUtf8(UrlEncode(Json::StyledWriter().write(document), true));
  // A bare "&" would end the field early.
  return "data=" + ReplaceEvery(coded, "&", "%26");
}
