#include "resource/search/web/web_search.h"

#include <json/json.h>

#include <algorithm>
#include <cwchar>

#include "app/settings/app_settings.h"
#include "core/text/reg_exp_strategy.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "platform/win/debug_output.h"

namespace {

constexpr unsigned kPresentationPage = 50;
constexpr unsigned kPicturePage = 60;
const wchar_t* const kTypeNames[] = {L"Courseware", L"Vedio", L"Picture", L"Cartoon", L"Audio",
                                     L"Basedproblem", L"Interactivetopic", L"PPTTemplate", L"Others"};

void ReplaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to) {
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::wstring PageNumber(unsigned start) {
  wchar_t text[16];
  std::swprintf(text, std::size(text), L"%02u", start);
  return text;
}

void TakeAfter(std::vector<std::wstring>& values, const std::wstring& lead) {
  for (std::wstring& value : values) ReplaceAll(value, lead, L"");
}

}  // namespace

SWebSearchHosts SWebSearchHosts::FromSettings() {
  CAppSettings settings;
  return {settings.ReadString(setting::kWebSearchHost), settings.ReadString(setting::kWebImageHost),
          settings.ReadString(setting::kWebLibraryHost), settings.ReadString(setting::kWebSearchProxy)};
}

std::wstring WebQueryWord(const std::wstring& keyword) { return UrlEncodeComponent(WideToUtf8(keyword)); }

void WebRegexFindAll(const std::wstring& pattern, const std::wstring& text, std::vector<std::wstring>& out) {
  out.clear();
  CRegExpBoost strategy;
  strategy.FindAll(pattern, text, out);
}

std::wstring JoinLines(const std::vector<std::wstring>& lines) {
  std::wstring joined;
  for (const std::wstring& line : lines) joined += line + L"\r\n";
  return joined;
}

void SearchWebPresentations(CWebSearchContext& context, const std::wstring& keyword, unsigned pageStart) {
  const std::wstring word = WebQueryWord(L"filetype:ppt " + keyword + L" -site:(" + context.hosts.library + L")");
  WebHttpGet(context.hosts.web + L"/s?ie=utf-8&f=8&rsv_bp=1&tn=baiduadv&wd=" + word + L"&rn=50&pn=" + PageNumber(pageStart),
             context.page, false, context.cancelled, context.hosts.proxy);
  std::wstring content = context.page.content;
  std::erase(content, L'\n');
  WebRegexFindAll(L"<b>【PPT】</b></font><a[^>]*>(.*?)</a>", content, context.rawMatches);
  const std::wstring joined = JoinLines(context.rawMatches);
  std::vector<std::wstring> anchors;
  WebRegexFindAll(L"<a[^>]*>(.*?)</a>", joined, anchors);
  std::vector<std::wstring> tails;
  WebRegexFindAll(L">[\\s\\S]*?</a>", JoinLines(anchors), tails);
  context.titles.clear();
  for (const std::wstring& tail : tails) {
    const size_t last = tail.rfind(L'<');
    std::wstring title = tail.substr(1, last == std::wstring::npos || last < 1 ? std::wstring::npos : last - 1);
    for (const wchar_t* tag : {L"<em>", L"</em>", L"\n", L"\r"}) ReplaceAll(title, tag, L"");
    context.titles.push_back(title);
  }
  WebRegexFindAll(L"(http|ftp|https):\\/\\/[\\w\\-_]+(\\.[\\w\\-_]+)+([\\w\\-\\.,@?^=%&amp;:/~\\+#]*[\\w\\-\\@?^=%&amp;/~\\+#])?",
                  joined, context.addresses);
  const size_t n = std::min(context.titles.size(), context.addresses.size());
  context.pageItems.clear();
  for (size_t i = 0; i < n; ++i) {
    context.pageItems.push_back({WideToUtf8(context.titles[i]), "", WideToUtf8(context.addresses[i])});
  }
}

void SearchWebPictures(CWebSearchContext& context, const std::wstring& keyword, unsigned pageStart) {
  const std::wstring word = WebQueryWord(keyword);
  WebHttpGet(context.hosts.image + L"/search/acjson?tn=resultjson_com&ipn=rj&ct=201326592&is=&fp=result&queryWord=" +
                 word + L"&cl=2&lm=-1&ie=utf-8&oe=utf-8&adpicid=&st=-1&z=&ic=0&word=" + word +
                 L"&s=&se=&tab=&width=&height=&face=0&istype=2&qc=&nc=1&fr=&pn=" + PageNumber(pageStart) + L"&rn=60",
             context.page, true, context.cancelled, context.hosts.proxy);
  const std::wstring& content = context.page.content;
  WebRegexFindAll(L"\"fromPageTitleEnc\":\"(.*?)(?=\")", content, context.titles);
  TakeAfter(context.titles, L"\"fromPageTitleEnc\":\"");
  WebRegexFindAll(L"\"thumbURL\":\"(.*?)(?=\")", content, context.thumbnails);
  TakeAfter(context.thumbnails, L"\"thumbURL\":\"");
  WebRegexFindAll(L"\"objURL\":\"(.*?)(?=\")", content, context.addresses);
  TakeAfter(context.addresses, L"\"objURL\":\"");
  DecodeImageObjUrls(context);
  const size_t n = std::min({context.titles.size(), context.thumbnails.size(), context.addresses.size()});
  context.pageItems.clear();
  for (size_t i = 0; i < n; ++i) {
    context.pageItems.push_back(
        {WideToUtf8(context.titles[i]), WideToUtf8(context.thumbnails[i]), WideToUtf8(context.addresses[i])});
  }
}

void DecodeImageObjUrls(CWebSearchContext& context) {
  static const std::wstring kFrom = L"0123456789abcdefghijklmnopqrstuvwxyz";
  static const std::wstring kTo = L"7dgjmoru140852vsnkheb963wtqplifcaxyz";
  for (std::wstring& address : context.addresses) {
    ReplaceAll(address, L"_z&e3B", L".");
    ReplaceAll(address, L"AzdH3F", L"/");
    ReplaceAll(address, L"_z2C$q", L":");
    for (wchar_t& c : address) {
      const size_t at = kFrom.find(c);
      if (at != std::wstring::npos) c = kTo[at];
    }
  }
}

void RunWebSearchPages(CWebSearchContext& context, const SWebSearchRequest& request) {
  if (request.kind != 0 && request.kind != 2) return;
  const unsigned pageSize = request.kind == 0 ? kPresentationPage : kPicturePage;
  for (unsigned k = 0; request.start + k * pageSize < request.end; ++k) {
    if (context.cancelled && context.cancelled->load()) return;
    if (request.kind == 0) {
      SearchWebPresentations(context, request.keyword, request.start + k * pageSize);
    } else {
      SearchWebPictures(context, request.keyword, request.start + k * pageSize);
    }
    context.collectedItems.insert(context.collectedItems.end(), context.pageItems.begin(), context.pageItems.end());
    if (context.pageItems.size() < pageSize) return;
  }
}

std::wstring BuildWebResultJson(CWebSearchContext& context, SWebSearchRequest request) {
  context.pageItems.clear();
  context.collectedItems.clear();
  context.windowItems.clear();
  if (request.start >= request.end) {
    request.start = 0;
    request.end = 50;
  }
  RunWebSearchPages(context, request);
  const size_t wanted = request.end - request.start;
  if (wanted < context.collectedItems.size()) {
    context.windowItems.assign(context.collectedItems.begin(), context.collectedItems.begin() + static_cast<std::ptrdiff_t>(wanted));
    context.collectedItems.swap(context.windowItems);
  }
  const std::string type = WideToUtf8(kTypeNames[request.kind == 2 ? 2 : 0]);
  Json::Value root(Json::objectValue);
  root["ResCount"] = static_cast<Json::UInt>(context.collectedItems.size());
  root["ItemsInfo"] = Json::Value(Json::arrayValue);
  for (const WebSearchItem& item : context.collectedItems) {
    Json::Value entry(Json::objectValue);
    entry[type + "Na"] = item.title;
    entry[type + "PreAdd"] = item.thumbnail;
    entry[type + "ObjAdd"] = item.url;
    root["ItemsInfo"].append(entry);
  }
  Json::StreamWriterBuilder styled;
  styled["emitUTF8"] = true;
  return Utf8ToWide(Json::writeString(styled, root));
}
