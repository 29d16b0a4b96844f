#include "app/tools/local_player_url_builder.h"

#include "app/settings/app_settings.h"
#include "app/tools/tool_context.h"
#include "core/text/program_paths.h"
#include "core/text/url_coding.h"
#include "platform/win/utf8.h"

#include <cwchar>

namespace {

constexpr const wchar_t* kPageServer = L"http://127.0.0.1:3001";
constexpr const wchar_t* kPageSocket = L"ws://127.0.0.1:7001";
constexpr const wchar_t* kMainXml = L"/main.xml";
constexpr const wchar_t* kToolsFlag = L"&isTools=true";
constexpr const wchar_t* kToolTypeKey = L"&ToolType=";
constexpr const wchar_t* kLanguageKey = L"&_lang_=";

std::wstring Language() { return GetAppSettings()->GetLanguageCode(); }

std::wstring Encode(const std::wstring& text) { return UrlEncode(orva::win::ToUtf8(text), true); }

// Chapter titles are the teacher's own text: "&" or "=" in one must not end the value.
std::wstring EncodeValue(const std::wstring& text) { return UrlEncodeComponent(orva::win::ToUtf8(text)); }

struct SChapter {
  std::wstring id;
  std::wstring title;
};

SChapter CurrentChapter() {
  SChapter chapter;
  ToolContext().GetCurrentChapter(chapter.id, chapter.title);
  return chapter;
}

// The player page as a file address: "file:///" and the program folder.
std::wstring PlayerFileAddress() {
  std::wstring folder = GetAppDirectory();
  std::wstring prefix = !folder.empty() && folder[0] == L'/' ? L"file://" : L"file:///";
  return prefix + folder + L"/Package/nodejs/app/player/index.html";
}

std::wstring UserQuery() {
  return L"&creator=" + std::to_wstring(ToolContext().UserId()) + L"&org=" +
         std::to_wstring(ToolContext().OrganisationId());
}

}  // namespace

CLocalPlayerUrlBuilder* CLocalPlayerUrlBuilder::GetInstance() {
  static CLocalPlayerUrlBuilder* instance = new CLocalPlayerUrlBuilder();
  return instance;
}

std::wstring CLocalPlayerUrlBuilder::GetMainXmlDir(const std::wstring& path) const {
  std::wstring dir = path;
  for (wchar_t& c : dir) {
    if (c == L'\\') {
      c = L'/';
    }
  }
  if (size_t at = dir.rfind(kMainXml); at != std::wstring::npos) {
    dir.resize(at);
  }
  if (!dir.empty() && dir.back() == L'/') {
    dir.pop_back();
  }
  return dir;
}

std::wstring CLocalPlayerUrlBuilder::BuildLocalPlayerUrl(const std::wstring& folder, bool isTools, bool isEditable,
                                                         const std::wstring& toolType) const {
  std::wstring url = GetPlayerIndexPath() + L"?main=/" + GetMainXmlDir(folder) + L"/main.xml&sys=pavlet&hidePage=footer";
  if (isEditable) {
    url += L"&isEditable=true";
  }
  if (isTools) {
    url += std::wstring(kToolsFlag) + kToolTypeKey + toolType;
  }
  return url + kLanguageKey + Language();
}

std::wstring CLocalPlayerUrlBuilder::BuildPreviewPlayerUrl(const std::wstring& folder) const {
  return std::wstring(kPageServer) + L"/prepare/player.html?file_path=" + Encode(GetMainXmlDir(folder)) +
         L"&sys=pavlet&isPreview=true&hidePage=footer" + kLanguageKey + Language();
}

std::wstring CLocalPlayerUrlBuilder::BuildToolPageUrl(bool withSocket) const {
  std::wstring url =
      GetPlayerIndexPath() + L"?sys=pavlet&transparent=true&loadconfig=true&hide_toolbar=true" + kLanguageKey + Language();
  if (withSocket) {
    url += L"&wsurl=" + Encode(kPageSocket);
  }
  return url;
}

std::wstring CLocalPlayerUrlBuilder::BuildPrepareEditUrl(const std::wstring& path) const {
  return std::wstring(kPageServer) + L"/prepare/edit.html?file_path=" + Encode(path) + UserQuery() + kLanguageKey +
         Language();
}

std::wstring CLocalPlayerUrlBuilder::BuildPrepareIndexUrl() const {
  SChapter chapter = CurrentChapter();
  return std::wstring(kPageServer) + L"/prepare/index.html?chapter_id=" + EncodeValue(chapter.id) +
         L"&chapter_name=" + EncodeValue(chapter.title) + UserQuery() + kLanguageKey + Language();
}

std::wstring CLocalPlayerUrlBuilder::BuildThumbnailPreviewUrl(const std::wstring& folder, bool isTools) const {
  SChapter chapter = CurrentChapter();
  std::wstring url = Encode(PlayerFileAddress()) + L"?main=/" + Encode(GetMainXmlDir(folder)) +
                     L"/main.xml&sys=pavlet&isPreview=true&hidePage=footer,toolbar&thumbnail=true&chapter_id=" +
                     EncodeValue(chapter.id) + L"&chapter_name=" + EncodeValue(chapter.title) + L"&creator=" +
                     std::to_wstring(ToolContext().UserId()) + kLanguageKey + Language();
  if (isTools) {
    url += kToolsFlag;
  }
  return url.size() > kMaxThumbnailUrl ? std::wstring() : url;
}

bool CLocalPlayerUrlBuilder::UrlHasToolsFlag(const std::wstring& url) const {
  return url.find(kToolsFlag) != std::wstring::npos;
}

std::wstring CLocalPlayerUrlBuilder::GetToolTypeFromUrl(const std::wstring& url) const {
  size_t key = url.find(kToolTypeKey);
  size_t language = url.find(kLanguageKey);
  if (key == std::wstring::npos || language == std::wstring::npos) {
    return std::wstring();
  }
  size_t start = key + std::wcslen(kToolTypeKey);
  return language >= start ? url.substr(start, language - start) : std::wstring();
}
