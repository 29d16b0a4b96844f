// The inbound half of the bridge: phone operations to plug-in clicks and
// commands. UI thread (the tool bar's handler of message 4044).
#include "remote/interact/mobile_interact_class.h"

#include <map>
#include <memory>
#include <set>

#include "app/browser/styled_json.h"
#include "core/text/string_convert.h"
#include "core/thread/singleton.h"
#include "remote/interact/kyr_player_host.h"
#include "remote/processor/phone_log.h"
#include "remote/push/phone_json.h"
#include "remote/users/mobile_oper_state.h"

namespace {

constexpr int kButtonQuiz = 6;
constexpr int kButtonResponder = 9;
constexpr int kButtonRandom = 11;
constexpr int kOperClick = 1;
constexpr int kOperClose = 2;
constexpr int kOperRandomStart = 3;
constexpr int kOperEnd = 4;
constexpr int kOperAnswerRate = 9;
constexpr int kOperExit = 10;
constexpr int kOperRestart = 13;
constexpr int kOperAllStudents = 14;
constexpr int kOperProgress = 16;
constexpr int kOperTagStudent = 17;
constexpr uintptr_t kFirstStreamAddress = 0x10000;
constexpr int kOperStudentContent = 18;

// The plug-in's tool that a click on each tool bar button starts.
const std::map<int, int>& ClickedPluginTools() {
  static const std::map<int, int> tools = {{4, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 5}, {9, 7}, {10, 8}, {11, 9}};
  return tools;
}

bool IsBareOperation(LPARAM operation) {
  static const std::set<LPARAM> codes = {kOperClick, kOperClose,       kOperEnd,     kOperExit,
                                         kOperRestart, kOperAllStudents, kOperProgress};
  return codes.count(operation) != 0;
}

// The sender leaves the cursor after its writes; a word past them reads 0.
int32_t ReadWord(CByteStream& data) {
  if (data.position < 0 || data.position + 4 > data.size) return 0;
  return data.ReadInt();
}

std::wstring ReadWideText(CByteStream& data) {
  std::u16string units;
  while (data.position >= 0 && data.position + 2 <= data.size) {
    const auto unit = char16_t(data.data[data.position] | (data.data[data.position + 1] << 8));
    data.position += 2;
    if (unit == u'\0') break;
    units.push_back(unit);
  }
  return Utf16ToWide(units);
}

// What the plug-in's method entry takes: {"business_id", "cmd_id"[, "value"]}, styled.
std::string PluginCommand(const char* business, const char* command, const Json::Value* value) {
  Json::Value root(Json::objectValue);
  root["business_id"] = business;
  root["cmd_id"] = command;
  if (value != nullptr) root["value"] = *value;
  return WriteStyledJson(root);
}

// Every phone operation names its tool by network id; one outside them is told once.
std::optional<int> ButtonOf(int networkId) {
  const std::optional<int> button = CMobileInteractClass::NetworkID2ButtonID(networkId);
  if (!button) PhoneLog(L"NetworkID2ButtonID failed, NetworkID:%d", networkId);
  return button;
}

}  // namespace

CMobileInteractClass* CMobileInteractClass::GetInstance() { return orva::CSingleton<CMobileInteractClass>::GetInstance(); }

std::optional<int> CMobileInteractClass::NetworkID2ButtonID(int networkId) {
  if (networkId < 1 || networkId > 8) return std::nullopt;
  return networkId + 3;
}

std::optional<int> CMobileInteractClass::ButtonID2NetworkID(int pluginButton) {
  static const std::map<int, int> networkIds = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, 6}, {9, 8}};
  auto found = networkIds.find(pluginButton);
  if (found == networkIds.end()) return std::nullopt;
  return found->second;
}

void CMobileInteractClass::OnInteractClassOper(WPARAM networkId, LPARAM operation) {
  PhoneLog(L"WM_INTERACTCLASSOPER, tool:%d, Oper:%d", int(networkId), int(operation));
  const int tool = int(networkId);
  switch (operation) {
    case kOperClick:
      InteractToolClickFromMobile(tool);
      return;
    case kOperClose:
      InteractToolCloseFromMobile(tool);
      return;
    default:
      break;
  }
  if (IsBareOperation(operation)) {
    InteractToolOperChangedFromMobile(tool, int(operation));
    return;
  }
  // No stream lives in the first page of memory: a small value is a code no one defined.
  if (uintptr_t(operation) < kFirstStreamAddress) {
    PhoneLog(L"WM_INTERACTCLASSOPER, unknown operation %d dropped", int(operation));
    return;
  }
  const std::unique_ptr<CByteStream> data(reinterpret_cast<CByteStream*>(operation));
  data->position = 0;
  InteractToolOperChangedFromMobile(tool, *data);
}

void CMobileInteractClass::InteractToolClickFromMobile(int networkId) {
  const std::optional<int> button = ButtonOf(networkId);
  if (!button) return;
  PhoneLog(L"InteractToolClickFromMobile, toolid:%d", *button);
  if (*button == kButtonRandom) m_randomOpen = true;
  KyrPlayerHost::Get()->Start(ClickedPluginTools().at(*button));
}

void CMobileInteractClass::InteractToolCloseFromMobile(int networkId) {
  const std::optional<int> button = ButtonOf(networkId);
  if (!button) return;
  PhoneLog(L"InteractToolCloseFromMobile, tool:%d", *button);
  if (*button == kButtonResponder) {
    SendPluginCommand("responder", "stop");
  } else if (*button == kButtonRandom) {
    ClearRandom();
    CMobileOperState::GetInstance()->SetOperState(kInteractIdle);
    SendPluginCommand("random_select", "exit");
  }
}

void CMobileInteractClass::InteractToolOperChangedFromMobile(int networkId, CByteStream& data) {
  const std::optional<int> button = ButtonOf(networkId);
  if (!button) return;
  PhoneLog(L"InteractToolOperChangedFromMobile-Func1, tool:%d", *button);
  if (*button == kButtonQuiz) {
    OperateQuiz(data);
  } else if (*button == kButtonRandom) {
    OperateRandom(data);
  }
}

void CMobileInteractClass::OperateQuiz(CByteStream& data) {
  const int32_t operation = ReadWord(data);
  PhoneLog(L"InteractToolOperChangedFromMobile-Func1, OperType:%d", operation);
  switch (operation) {
    case kOperAnswerRate: {
      m_beginSent = true;
      const bool hide = ReadWord(data) == 2;
      PhoneLog(hide ? L"InteractToolOperChangedFromMobile-Func1, hide_exam_progress"
                    : L"InteractToolOperChangedFromMobile-Func1, show_exam_progress");
      SendPluginCommand("send_task", hide ? "hide_exam_progress" : "show_exam_progress");
      break;
    }
    case kOperTagStudent:
      TagStudentFromMobile(ReadWideText(data));
      break;
    case kOperStudentContent:
      GetStudentAnsweringFromMobile(ReadWideText(data));
      break;
    default:
      break;
  }
}

void CMobileInteractClass::OperateRandom(CByteStream& data) {
  const int32_t operation = ReadWord(data);
  const int32_t count = ReadWord(data);
  PhoneLog(L"InteractToolOperChangedFromMobile, random_select, oper:%d, count:%d", operation, count);
  if (operation != kOperRandomStart) return;
  m_randomStarted = true;
  Json::Value value(Json::objectValue);
  value["num"] = count;
  SendPluginCommand("random_select", "start", &value);
}

void CMobileInteractClass::InteractToolOperChangedFromMobile(int networkId, int operation) {
  const std::optional<int> button = ButtonOf(networkId);
  if (!button) return;
  PhoneLog(L"InteractToolOperChangedFromMobile-Func2, tool:%d, nOperType:%d", *button, operation);
  if (*button == kButtonQuiz) {
    static const std::map<int, const char*> quizCommands = {
        {kOperEnd, "end"}, {kOperExit, "exit"}, {kOperProgress, "get_quiz_progress"}};
    if (operation == kOperAllStudents) {
      GetInteractClassStudentsFromMobile();
    } else if (auto command = quizCommands.find(operation); command != quizCommands.end()) {
      SendPluginCommand("send_task", command->second);
    }
    return;
  }
  if (*button != kButtonRandom) return;
  if (operation == kOperEnd) {
    if (!m_randomStarted.exchange(false)) {
      PhoneLog(L"InteractToolOperChangedFromMobile-Func2, recv random_select end before begin");
      return;
    }
    SendPluginCommand("random_select", "stop");
  } else if (operation == kOperRestart) {
    m_randomOpen = true;
    SendPluginCommand("random_select", "restart");
  }
}

void CMobileInteractClass::SendPluginCommand(const char* business, const char* command, const Json::Value* value) {
  const std::string text = PluginCommand(business, command, value);
  KyrPlayerHost::Get()->InvokeKyrMethod("handle_phone_remote_cmd", &text);
}

void CMobileInteractClass::SendPhoneJsonCommand(const std::wstring& json, const char* command, const wchar_t* what) {
  if (json.empty()) {
    PhoneLog(L"%s Failed, strParam empty", what);
    return;
  }
  const std::optional<Json::Value> value = ParsePhoneJsonObject(WideToUtf8(json));
  if (!value) {
    PhoneLog(L"%s Failed, the phone's text is no JSON object of at most %u bytes", what, unsigned(kMaxPhoneJsonBytes));
    return;
  }
  const std::string text = PluginCommand("send_task", command, &*value);
  PhoneLog(std::string(command) == "tag_student" ? L"%s, student:%s" : L"%s, json:%s", what,
           Utf8ToWide(text).c_str());
  KyrPlayerHost::Get()->InvokeKyrMethod("handle_phone_remote_cmd", &text);
}

void CMobileInteractClass::TagStudentFromMobile(const std::wstring& json) {
  SendPhoneJsonCommand(json, "tag_student", L"TagStudentFromMobile");
}

void CMobileInteractClass::GetStudentAnsweringFromMobile(const std::wstring& json) {
  SendPhoneJsonCommand(json, "get_answering", L"GetStudentAnsweringFromMobile");
}

void CMobileInteractClass::ClearShowFlags() {
  m_beginSent = false;
  ClearRandom();
}

void CMobileInteractClass::ClearRandom() {
  m_randomOpen = false;
  m_randomStarted = false;
}
