#include "app/tools/local_player_url_builder.h"

#include "app/settings/app_settings.h"
#include "app/tools/tool_context.h"
#include "core/text/program_paths.h"
#include "core/text/url_coding.h"
#include "platform/win/utf8.h"

#include <cwchar>

namespace {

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

// A page of the question server the tool context names; empty while none runs.
bool IsPort(int port) { return port > 0 && port < 65536; }

std::wstring RunningServerPage(const wchar_t* page) {
  const int port = ToolContext().QuestionServerPort();
  if (!IsPort(port)) return std::wstring();
  return CLocalPlayerUrlBuilder::ServerPageAddress(port, ToolContext().QuestionServerKey(), page);
}

}  // namespace

std::wstring CLocalPlayerUrlBuilder::ServerPageAddress(int port, const std::string& key, const wchar_t* page) {
  return L"http://127.0.0.1:" + std::to_wstring(port) + page + L"?key=" + orva::win::FromUtf8(key) + L"&";
}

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
  const std::wstring page = RunningServerPage(L"/prepare/player.html");
  if (page.empty()) return page;
  return page + L"file_path=" + Encode(GetMainXmlDir(folder)) + L"&sys=pavlet&isPreview=true&hidePage=footer" +
         kLanguageKey + Language();
}

std::wstring CLocalPlayerUrlBuilder::BuildToolPageUrl(bool withSocket) const {
  std::wstring url =
      GetPlayerIndexPath() + L"?sys=pavlet&transparent=true&loadconfig=true&hide_toolbar=true" + kLanguageKey + Language();
  // The page's socket to the server's control port, with the key the server admits it by; no socket
  // while no server of ours runs.
  const int control = ToolContext().QuestionServerControlPort();
  if (withSocket && IsPort(control)) {
    url += L"&wsurl=" + EncodeValue(L"ws://127.0.0.1:" + std::to_wstring(control) + L"/?key=" +
                                    orva::win::FromUtf8(ToolContext().QuestionServerKey()));
  }
  return url;
}

std::wstring CLocalPlayerUrlBuilder::BuildPrepareEditUrl(const std::wstring& path) const {
  const std::wstring page = RunningServerPage(L"/prepare/edit.html");
  if (page.empty()) return page;
  return page + L"file_path=" + Encode(path) + UserQuery() + kLanguageKey + Language();
}

std::wstring CLocalPlayerUrlBuilder::BuildPrepareIndexUrl() const {
  const std::wstring page = RunningServerPage(L"/prepare/index.html");
  if (page.empty()) return page;
  SChapter chapter = CurrentChapter();
  return page + L"chapter_id=" + EncodeValue(chapter.id) +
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
