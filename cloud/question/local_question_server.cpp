#include "cloud/question/local_question_server.h"

#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/settings/app_settings.h"
#include "app/settings/cloud_cache_root.h"
#include "app/tools/local_player_url_builder.h"
#include "app/tools/tool_context.h"
#include "cloud/decode/list_answer.h"
#include "core/files/atomic_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "platform/win/clock.h"
#include "platform/win/command_line.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/wait.h"

namespace {

constexpr DWORD kPortPollMs = 20;

std::wstring ServerFolder() { return JoinPath(GetAppDirectory(), L"Package\\nodejs"); }

std::wstring Encoded(const std::wstring& value) { return UrlEncodeComponent(WideToUtf8(value)); }

// A folder only this user can enter, for the port file.
std::wstring MakePrivateFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orva-questionserver-XXXXXX").string();
  return mkdtemp(pattern.data()) == nullptr ? L"" : Utf8ToWide(pattern);
}

int PortOf(const Json::Value& ports, const char* name) {
  const Json::Value& port = ports[name];
  return IsJsonInteger(port) && port.asInt64() > 0 && port.asInt64() < 65536 ? port.asInt() : 0;
}

}  // namespace

CLocalQuestionServer::~CLocalQuestionServer() { Stop(); }

bool CLocalQuestionServer::IsRunning() const {
  return m_process != nullptr && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

bool CLocalQuestionServer::Start(uint32_t limitMs) {
  if (IsRunning() && m_port > 0) return true;
  Stop();
  m_folder = MakePrivateFolder();
  if (m_folder.empty()) return false;
  const std::wstring folder = ServerFolder();
  const std::wstring program = JoinPath(folder, L"node");
  // Cloud question packages download into the cloud cache; the server copies from there and its own folders only.
  std::wstring commandLine = L" app.js --port-file " + orva::win::QuoteArgument(PortFile()) + L" --question-root " +
                             orva::win::QuoteArgument(GetZVCloudDirectory());
  STARTUPINFO startup;
  PROCESS_INFORMATION started;
  if (!CreateProcess(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                     folder.c_str(), &startup, &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  m_process = started.hProcess;
  m_processId = started.dwProcessId;
  const DWORD until = GetTickCount() + limitMs;
  while (!ReadPorts()) {
    if (WaitForSingleObject(m_process, kPortPollMs) != WAIT_TIMEOUT || GetTickCount() - until < 0x80000000u) {
      Stop();
      return false;
    }
  }
  return true;
}

std::wstring CLocalQuestionServer::PortFile() const {
  return m_folder.empty() ? L"" : JoinPath(m_folder, L"ports.json");
}

bool CLocalQuestionServer::ReadPorts() {
  std::string text;
  Json::Value ports;
  if (!ReadWholeFile(PortFile(), text) ||
      !ParseBoundedJson(text.data(), static_cast<int>(text.size()), ports) || !ports.isObject()) {
    return false;
  }
  m_port = PortOf(ports, "port");
  m_controlPort = PortOf(ports, "control");
  m_key = ports["key"].isString() ? ports["key"].asString() : "";
  return m_port > 0 && m_controlPort > 0 && !m_key.empty();
}

void CLocalQuestionServer::Stop() {
  if (m_process != nullptr) {
    TerminateProcess(m_process, 1);
    WaitForSingleObject(m_process, INFINITE);
    CloseHandle(m_process);
  }
  m_process = nullptr;
  m_processId = 0;
  m_port = m_controlPort = 0;
  m_key.clear();
  if (!m_folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(ToFsPath(m_folder), ignored);
    m_folder.clear();
  }
}

// The page carries the key once; the server answers with it as a cookie for the page's own requests.
std::wstring CLocalQuestionServer::PageAddress(const wchar_t* page) const {
  return CLocalPlayerUrlBuilder::ServerPageAddress(m_port, m_key, page);
}

namespace {

constexpr const wchar_t* kServerOrigin = L"http://127.0.0.1:";

struct SPageParts {
  size_t page = std::wstring::npos;
  size_t key = std::wstring::npos;
  size_t rest = std::wstring::npos;
};

// "http://127.0.0.1:<port><page>?key=<key>&<rest>", as PageAddress makes it.
std::optional<SPageParts> ServerPageParts(const std::wstring& address) {
  const std::wstring origin = kServerOrigin;
  if (address.rfind(origin, 0) != 0) return std::nullopt;
  SPageParts parts;
  parts.page = address.find(L'/', origin.size());
  if (parts.page == std::wstring::npos) return std::nullopt;
  parts.key = address.find(L"?key=", parts.page);
  if (parts.key == std::wstring::npos) return std::nullopt;
  parts.rest = address.find(L'&', parts.key);
  if (parts.rest == std::wstring::npos) return std::nullopt;
  return parts;
}

}  // namespace

bool CLocalQuestionServer::IsServerPage(const std::wstring& address) { return ServerPageParts(address).has_value(); }

namespace {

// The server answers a page from its application's folder.
bool HasApplicationFile(const std::wstring& page) {
  if (page.empty() || page.find(L"..") != std::wstring::npos) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(ToFsPath(ServerFolder()) / "app" / std::filesystem::path(WideToUtf8(page)),
                                          error);
}

}  // namespace

bool CLocalQuestionServer::HasPage(const std::wstring& address) {
  const std::optional<SPageParts> parts = ServerPageParts(address);
  if (!parts) return true;
  return HasApplicationFile(address.substr(parts->page + 1, parts->key - parts->page - 1));
}

bool CLocalQuestionServer::HasPreparePages() { return HasApplicationFile(L"prepare/index.html"); }

std::wstring CLocalQuestionServer::Readdress(const std::wstring& address) const {
  const std::optional<SPageParts> parts = ServerPageParts(address);
  if (!parts) return address;
  return PageAddress(address.substr(parts->page, parts->key - parts->page).c_str()) + address.substr(parts->rest + 1);
}

std::wstring CLocalQuestionServer::BuildPrepareIndexUrl() const {
  std::wstring id, title;
  ToolContext().GetCurrentChapter(id, title);
  return PageAddress(L"/prepare/index.html") + L"chapter_id=" + Encoded(id) + L"&chapter_name=" + Encoded(title) +
         L"&creator=" + std::to_wstring(ToolContext().UserId()) + L"&org=" +
         std::to_wstring(ToolContext().OrganisationId()) + L"&_lang_=" + GetAppSettings()->GetLanguageCode();
}

std::wstring CLocalQuestionServer::BuildPrepareEditUrl(const std::wstring& path) const {
  return PageAddress(L"/prepare/edit.html") + L"file_path=" + Encoded(path) + L"&creator=" +
         std::to_wstring(ToolContext().UserId()) + L"&org=" + std::to_wstring(ToolContext().OrganisationId()) +
         L"&_lang_=" + GetAppSettings()->GetLanguageCode();
}
