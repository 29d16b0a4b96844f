#include "classroom/plugin/kyr_player.h"

#include <cstring>
#include <exception>
#include <filesystem>

#include <json/json.h>

#include "account/client/zv_cloud_user.h"
#include "app/browser/cef_update.h"
#include "app/settings/app_settings.h"
#include "classroom/plugin/kyr_callbacks.h"
#include "classroom/plugin/kyr_check.h"
#include "classroom/tools/show_kyr_fail_info.h"
#include "cloud/archive/zv_cloud_question_manager.h"
#include "cloud/question/local_question_peers.h"
#include "cloud/question/question_metadata.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "core/events/event_bus.h"
#include "core/events/http_delegate.h"
#include "core/files/json_file.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/message_queue.h"

namespace {

constexpr const wchar_t* kPluginLibrary = L"bin\\Plugins\\kyr\\kyrsdk.dll";
constexpr const wchar_t* kUnzipLibrary = L"bin\\Plugins\\kyr\\Nodunpax.dll";
constexpr UINT kUICommandMessage = 2027;
constexpr WPARAM kPluginMissingCommand = 213;
constexpr int kSilentClick = 6;
constexpr const wchar_t* kVrCommand = L"VR";

using UnzipStatus = int (*)();

std::string Styled(const Json::Value& value) { return Json::StyledWriter().write(value); }

void Log(const wchar_t* format, const std::wstring& text) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, text.c_str());
}

// A text the plug-in handed out, as the host takes it: present, at most 1 MiB
// and UTF-8; anything else is logged and counts as absent.
std::optional<std::string> PluginText(const char* text) {
  constexpr size_t kLimit = 1u << 20;
  if (text == nullptr) return std::nullopt;
  const size_t length = strnlen(text, kLimit + 1);
  if (length > kLimit) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"KyrPlayer: an answer over 1 MiB was dropped");
    return std::nullopt;
  }
  std::string taken(text, length);
  if (WideToUtf8(Utf8ToWide(taken)) != taken) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"KyrPlayer: an answer that is no UTF-8 was dropped");
    return std::nullopt;
  }
  return taken;
}

}  // namespace

CKyrPlayer* CKyrPlayer::GetInstance() {
  static CKyrPlayer* const player = new CKyrPlayer;  // the plug-in may call back until exit
  return player;
}

bool CKyrPlayer::LoadSdk() {
  if (IsLoaded()) return true;
  if (m_module == nullptr) {
    // By its full path in the program folder: never a library found elsewhere.
    m_module = ::LoadLibraryEx(ProgramPath(kPluginLibrary).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  if (m_module == nullptr) return false;
  const char* missing = nullptr;
  m_entries = BindKyrSdkEntries(m_module, &missing);
  if (!IsLoaded()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"KyrPlayer: the plug-in lacks %s",
             Utf8ToWide(missing != nullptr ? missing : "").c_str());
    return false;
  }
  m_entries.init();
  HandKyrCallbacks(m_entries, *this);
  return true;
}

void CKyrPlayer::OnStart(const CByteStream& startData) { StartLesson(startData, ReadKyrStartSession()); }

bool CKyrPlayer::StartLesson(const CByteStream& startStream, const SKyrStartSession& session) {
  if (m_started) return true;
  if (!IsLoaded()) return false;
  const SKyrStart start = BuildKyrStart(ReadKyrStartStream(startStream), session);
  m_examFolders = start.examFolders;
  m_slideRect = RECT{start.slideLeft, start.slideTop, start.slideLeft + start.slideWidth,
                     start.slideTop + start.slideHeight};
  // The token and key never reach the log, the lists only as counts.
  Log(L"KyrOnStart TeacherName:%s", session.nickName);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"KyrOnStart FreeeMode:%d", session.freeMode ? 1 : 0);
  Log(L"KyrOnStart ClassId:%s", session.classId);
  Log(L"KyrOnStart StudentInfo:%s", std::to_wstring(CountKyrListItems(session.students)) + L" students");
  Log(L"KyrOnStart TeacherInfo:%s", Utf8ToWide(Styled(start.document["teacher"])));
  Log(L"KyrOnStart GrouopInfo:%s", std::to_wstring(CountKyrListItems(session.groups)) + L" groups");
  Log(L"KyrOnStart DeviceInfo:%s", std::to_wstring(CountKyrListItems(session.devices)) + L" devices");
  Log(L"KyrOnStart FullInfo:%s", Utf8ToWide(Styled(KyrStartForLog(start.document))));
  m_started = true;
  m_entries.onStart(Styled(start.document).c_str());
  return true;
}

bool CKyrPlayer::Start(int kind) {
  if (!IsLoaded()) {
    if (kind == kSilentClick) return false;
    if (HWND frame = CEventBus::GetInstance()->MainWindow()) ::PostMessage(frame, kUICommandMessage, kPluginMissingCommand, 0);
    return false;
  }
  CZVCloudUser* user = GetCloudUserService();
  if (user->freeMode == 0 && !user->IsClassInfoReady()) {
    CShowKyrFailInfo::GetInstance()->Show(CEventBus::GetInstance()->MainWindow());
    return false;
  }
  OnStart(user->kyrStartData);
  m_entries.onClick(kind);
  return true;
}

bool CKyrPlayer::StopLesson() {
  if (!IsLoaded()) return false;
  m_started = false;
  try {
    m_entries.stop();
  } catch (...) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"KyrStop ERROR");
    return false;
  }
  return true;
}

void CKyrPlayer::UnInit() {
  if (!IsLoaded()) return;
  m_entries.unInit();
  // Left loaded: the library is never unloaded, only no longer called.
  m_entries = SKyrSdkEntries{};
  m_module = nullptr;
}

std::wstring CKyrPlayer::GetToolMetadataPath() {
  if (m_currentSlide < 1 || m_currentSlide > static_cast<int>(m_examFolders.size())) return {};
  const std::wstring& folder = m_examFolders[static_cast<size_t>(m_currentSlide - 1)];
  if (folder.empty()) return {};
  // The page's folder is rooted where the local player's index page is served from.
  const std::filesystem::path player = ToFsPath(GetPlayerIndexPath()).parent_path();
  return JoinPath(JoinPath(FromFsPath(player), folder), L"metadata.json");
}

std::wstring CKyrPlayer::GetCurrentQuestionType() {
  const std::wstring metadata = GetToolMetadataPath();
  if (metadata.empty()) return {};
  std::wstring type, code, identifier;
  ParseQuestionMetadata(metadata, CZVCloudQuestionManager::GetInstance()->TypeLabels(), type,
                        code, identifier);
  return type;
}

void CKyrPlayer::OnPageChanged(int slide) {
  m_currentSlide = slide;
  if (IsLoaded()) m_entries.onPageIndexChange(slide, slide - 1);
}

std::optional<std::string> CKyrPlayer::InvokeKyrMethod(const std::string& method, const std::string* parameters) {
  return CallKyrMethod(method.c_str(), parameters != nullptr ? parameters->c_str() : nullptr);
}

std::optional<std::string> CKyrPlayer::CallKyrMethod(const char* method, const char* parameters) {
  if (!IsLoaded()) return std::nullopt;
  char* answer = m_entries.invokeKyrMethod(method, parameters);
  std::optional<std::string> text = PluginText(answer);
  m_entries.release(answer);
  return text;
}

void CKyrPlayer::CallMethod(const std::string& method, const std::string& jsonText) {
  CallKyrMethod(method.c_str(), jsonText.c_str());
}

bool CKyrPlayer::IsNeedTopmostPen() {
  const std::optional<std::string> answer = CallKyrMethod("is_need_topmost_pen", nullptr);
  Json::Value root;
  if (!answer || !ParseJsonText(*answer, root) || !root.isObject()) return false;
  return root["is_success"].isBool() && root["is_success"].asBool();
}

void CKyrPlayer::SetLanguageCode() {
  Json::Value parameters;
  parameters["code"] = WideToUtf8(GetAppSettings()->GetLanguageCode());
  CallKyrMethod("set_language_code", Styled(parameters).c_str());
}

bool CKyrPlayer::SendH5Event(const std::string& tag, const std::string& name, const std::string& data) {
  if (!IsLoaded()) return false;
  Json::Value parameters;
  parameters["type"] = tag;
  parameters["event_name"] = name;
  parameters["event_data"] = data;
  return !CallKyrMethod("recv_h5_event", Styled(parameters).c_str()).has_value();
}

void CKyrPlayer::CallEventCallback(const std::string& name, const std::string& data) {
  if (IsLoaded()) m_entries.onRecvExamEvent(name.c_str(), data.c_str());
}

std::optional<std::string> CKyrPlayer::CurrentStudents() {
  if (!IsLoaded()) return std::nullopt;
  char* students = nullptr;
  m_entries.getOnlineStudents(&students);
  std::optional<std::string> text = PluginText(students);
  m_entries.release(students);
  return text;
}

std::optional<std::string> CKyrPlayer::InvokeNativeMethod(const std::string& request) {
  if (!IsLoaded()) return std::nullopt;
  char* answer = m_entries.invokeNativeMethod(request.c_str());
  std::optional<std::string> text = PluginText(answer);
  m_entries.release(answer);
  return text;
}

bool CKyrPlayer::IsPluginFound() { return GetKyrCheck()->IsPresent(); }

int CKyrPlayer::GetButtonState(int button) {
  const auto found = m_buttonStates.find(button);
  return found != m_buttonStates.end() ? found->second : 0;
}

bool CKyrPlayer::SendCommand(const std::wstring& type, const std::string& command) {
  if (!IsLoaded() || m_entries.sendCmd == nullptr) return false;
  if (type == kVrCommand) m_entries.sendCmd(command.c_str());
  return true;
}

void CKyrPlayer::SendCmd(const std::string& category, const std::string& json) { SendCommand(Utf8ToWide(category), json); }

void CKyrPlayer::LaunchAndroidApp(const std::string& kind, const std::string& operation, const CByteStream& names) {
  if (!IsLoaded() || m_entries.sendCmd == nullptr || Utf8ToWide(kind) != kVrCommand) return;
  CByteStream read = CByteStream::Borrowed(names.data, std::max(names.size, 0));
  Json::Value content;
  content["op"] = operation;
  content["package_name"] = WideToUtf8(read.ReadWString());
  content["activity_name"] = WideToUtf8(read.ReadWString());
  Json::Value command;
  command["category"] = "VR";
  command["content"] = Styled(content);
  m_entries.sendCmd(Styled(command).c_str());
}

int CKyrPlayer::GetUnzipStatus(bool& browserReady, bool skipBrowserCheck) {
  browserReady = skipBrowserCheck || CefUpdate::GetInstance()->IsCefReady();
  if (!browserReady) return 0;
  const int status = UnzipLibraryStatus();
  if (status != kUnzipReady || m_pageServerReady) return status;
  const ILocalQuestionEndpoint* server = CZVCloudLocalQuestionManager::GetInstance()->Server();
  // No page server of ours runs: there is nothing to wait for, nor to probe.
  if (server == nullptr || server->HttpPort() <= 0) return status;
  ProbeLocalPageServer();
  return 0;
}

// The library is loaded once and kept: callers poll every second or two.
int CKyrPlayer::UnzipLibraryStatus() {
  std::lock_guard lock(m_unzipLock);
  if (!m_unzipLooked) {
    m_unzipLooked = true;
    const std::wstring path = ProgramPath(kUnzipLibrary);
    std::error_code error;
    if (std::filesystem::exists(ToFsPath(path), error)) {
      m_unzipLibrary = ::LoadLibraryEx(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
  }
  auto status = m_unzipLibrary != nullptr ? reinterpret_cast<UnzipStatus>(::GetProcAddress(m_unzipLibrary, "GetNodunpaxStatus"))
                                          : nullptr;
  return status != nullptr ? status() : kUnzipReady;
}

// One probe at a time: a poll while one is under way only waits for its answer.
void CKyrPlayer::ProbeLocalPageServer() {
  if (m_probeInFlight.exchange(true)) return;
  const ILocalQuestionEndpoint* server = CZVCloudLocalQuestionManager::GetInstance()->Server();
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  const std::wstring headers = L"X-Question-Key: " + Utf8ToWide(server->RequestKey()) + L"\r\n";
  CHttpTaskManager* engine = m_engine != nullptr ? m_engine : CHttpTaskManager::GetInstance();
  const uint32_t task = engine->AddTask(L"127.0.0.1", L"/", headers, L"GET", "", server->HttpPort(),
                                                                 MakeHttpDelegate(this, &CKyrPlayer::OnProbeAnswered), none,
                                                                 none, true, false, 0, nullptr);
  if (task == 0) m_probeInFlight = false;
}

bool CKyrPlayer::OnProbeAnswered(void* result) {
  const auto* reply = static_cast<const CDownloadResult*>(result);
  if (reply != nullptr && reply->code == 0) m_pageServerReady = true;
  m_probeInFlight = false;
  return true;
}
