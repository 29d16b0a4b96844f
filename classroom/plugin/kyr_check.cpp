#include "classroom/plugin/kyr_check.h"

#include <filesystem>
#include <optional>

#include <json/json.h>

#include "core/events/event_bus.h"
#include "core/files/json_file.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/message_queue.h"
#include "remote/processor/packet_processor.h"

namespace {

constexpr UINT kUICommandMessage = 2027;
constexpr WPARAM kLoadPluginCommand = 214;
constexpr int kServerAnswerType = 2;
constexpr const wchar_t* kCheckLibrary = L"bin\\Plugins\\kyr\\KyrCheck.dll";
constexpr const wchar_t* kMarkerFile = L"kyr.dat";

using SetCallback = void (*)(void (*)(const char*));

// The answer as JSON: an object or null; nothing otherwise.
std::optional<Json::Value> ParseAnswer(const std::string& text) {
  Json::Value root;
  if (!ParseJsonText(text, root) || (!root.isObject() && !root.isNull())) return std::nullopt;
  return root;
}

}  // namespace

KyrCheck* KyrCheck::GetInstance() {
  static KyrCheck* const check = new KyrCheck;  // kept until exit: the library may still answer
  return check;
}

KyrCheck* GetKyrCheck() { return KyrCheck::GetInstance(); }

void KyrCheckFun(const char* text) { GetKyrCheck()->OnAnswer(text != nullptr ? text : ""); }

void KyrCheck::Run() {
  {
    std::lock_guard lock(m_lock);
    m_serverIp.clear();
    m_present = false;
    m_library = nullptr;
  }
  // By its full path in the program folder: never a library found elsewhere.
  const std::wstring path = ProgramPath(kCheckLibrary);
  HMODULE library = ::LoadLibraryEx(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == nullptr) return;
  {
    std::lock_guard lock(m_lock);
    m_library = library;
  }
  if (auto set = reinterpret_cast<SetCallback>(::GetProcAddress(library, "SetIsKyrExistCallBack"))) set(&KyrCheckFun);
  std::error_code error;
  if (std::filesystem::exists(ToFsPath(JoinPath(GetSettingDirectory(), kMarkerFile)), error)) MarkPresent();
}

void KyrCheck::OnAnswer(const char* text) {
  const std::string answer(text);
  if (std::optional<Json::Value> root = ParseAnswer(answer)) {
    const Json::Value& type = (*root)["Type"];
    if (type.isInt() && type.asInt() == kServerAnswerType) {
      const Json::Value& address = (*root)["ServerIp"];
      std::lock_guard lock(m_lock);
      m_serverIp = address.isString() ? address.asString() : std::string();
    }
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"KyrCheckFun strData:%s", Utf8ToWide(answer).c_str());
  MarkPresent();
}

// Every answer asks the frame again: its load returns at once once the plug-in is loaded.
void KyrCheck::MarkPresent() {
  bool tellPhones = false;
  {
    std::lock_guard lock(m_lock);
    m_present = true;
    tellPhones = !m_toldPhones;
    m_toldPhones = true;
  }
  if (HWND frame = CEventBus::GetInstance()->MainWindow()) ::PostMessage(frame, kUICommandMessage, kLoadPluginCommand, 0);
  if (tellPhones) CPacketProcessor::GetInstance()->RequestToolVisibilityPush();
}

bool KyrCheck::IsLoaded() const {
  std::lock_guard lock(m_lock);
  return m_library != nullptr;
}

bool KyrCheck::IsPresent() const {
  std::lock_guard lock(m_lock);
  return m_present;
}

std::string KyrCheck::GetServerIp() const {
  std::lock_guard lock(m_lock);
  return m_serverIp;
}
