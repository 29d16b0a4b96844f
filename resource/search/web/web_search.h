// The web search: presentations picked out of the web search service's
// result page, pictures out of the image service's JSON answer, read page by
// page until the wanted window is filled and handed back as one JSON text
// {"ResCount", "ItemsInfo": [{"<Type>Na", "<Type>PreAdd", "<Type>ObjAdd"}]}.
// The service hosts are settings; keywords go into the queries percent-coded
// as UTF-8. Runs synchronously on the search worker's thread only.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "app/settings/setting_keys.h"
#include "resource/search/web/web_http_client.h"

namespace setting {
inline constexpr SSettingKey kWebSearchHost{L"WebSearch", L"WebHost", L"web.orvashow.example"};
inline constexpr SSettingKey kWebImageHost{L"WebSearch", L"ImageHost", L"image.orvashow.example"};
inline constexpr SSettingKey kWebLibraryHost{L"WebSearch", L"LibraryHost", L"library.orvashow.example"};
inline constexpr SSettingKey kWebSearchProxy{L"WebSearch", L"Proxy", L""};
}  // namespace setting

struct WebSearchItem {
  std::string title;
  std::string thumbnail;
  std::string url;
};

struct SWebSearchRequest {
  std::wstring keyword;
  int kind = 0;  // 0 presentations, 2 pictures
  unsigned start = 0;
  unsigned end = 0;
};

struct SWebSearchHosts {
  std::wstring web;
  std::wstring image;
  std::wstring library;
  std::wstring proxy;
  // The hosts of the settings file.
  static SWebSearchHosts FromSettings();
};

class CWebSearchContext {
 public:
  CWebSearchContext(SWebSearchHosts hosts, const std::atomic<bool>* cancelled = nullptr)
      : hosts(std::move(hosts)), cancelled(cancelled) {}

  SWebSearchHosts hosts;
  const std::atomic<bool>* cancelled;
  std::vector<WebSearchItem> pageItems;
  std::vector<WebSearchItem> collectedItems;
  std::vector<WebSearchItem> windowItems;
  SWebPage page;
  std::vector<std::wstring> rawMatches;
  std::vector<std::wstring> titles;
  std::vector<std::wstring> thumbnails;
  std::vector<std::wstring> addresses;
};

std::wstring BuildWebResultJson(CWebSearchContext& context, SWebSearchRequest request);
void RunWebSearchPages(CWebSearchContext& context, const SWebSearchRequest& request);
void SearchWebPresentations(CWebSearchContext& context, const std::wstring& keyword, unsigned pageStart);
void SearchWebPictures(CWebSearchContext& context, const std::wstring& keyword, unsigned pageStart);
void DecodeImageObjUrls(CWebSearchContext& context);
void WebRegexFindAll(const std::wstring& pattern, const std::wstring& text, std::vector<std::wstring>& out);
std::wstring JoinLines(const std::vector<std::wstring>& lines);
// The query text a keyword becomes: UTF-8, every byte but the unreserved ones percent-coded.
std::wstring WebQueryWord(const std::wstring& keyword);
