#include "classroom/plugin/kyr_tool_states.h"

#include <map>
#include <optional>

#include <json/json.h>

#include "core/events/event_bus.h"
#include "core/files/atomic_file.h"
#include "core/files/json_file.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "remote/interact/interact_packets.h"
#include "remote/interact/mobile_interact_class.h"
#include "remote/users/mobile_oper_state.h"

namespace {

// Tools as the plug-in numbers them and their sub types on the phones.
constexpr int kToolScreenPush = 5;
constexpr int kToolTask = 6;
constexpr int kToolResponder = 9;
constexpr int kToolRandom = 11;
constexpr int32_t kPhoneTask = 3;
constexpr int32_t kPhoneResponder = 6;
constexpr int32_t kPhoneRandom = 8;
constexpr int kOperationClick = 1;
constexpr int kOperationStart = 3;
constexpr int kOperationAnswering = 18;
constexpr int kNoResult = -1;
constexpr int32_t kToolboxChangeEvent = 1039;

template <typename... Values>
void Log(const wchar_t* format, Values... values) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, values...);
}

std::optional<Json::Value> Parse(const char* parameters) {
  Json::Value root;
  if (parameters == nullptr || !ParseJsonText(parameters, root) || !root.isObject()) return std::nullopt;
  return root;
}

// A member as a string: its text, or empty when it is not one.
std::string Text(const Json::Value& root, const char* member) {
  const Json::Value& value = root[member];
  return value.isString() ? value.asString() : std::string();
}

std::string Styled(const Json::Value& value) { return Json::StyledWriter().write(value); }

void SetToolState(int state) { CMobileOperState::GetInstance()->SetOperState(state); }

void Closed(int tool, int32_t phoneTool, int32_t word) {
  Log(L"InteractToolClose, toolID:%d", tool);
  SetToolState(kInteractIdle);
  PushInteractWords(0, phoneTool, {word});
}

void Ended(int tool, int state, int32_t phoneTool) {
  Log(L"InteractToolEnd, tool:%d", tool);
  SetToolState(state);
  PushInteractWords(0, phoneTool, {4});
}

void Responder(const std::string& state, CMobileInteractClass& bridge) {
  if (state == "close") Closed(kToolResponder, kPhoneResponder, 2);
  if (state == "ongoing") bridge.InteractToolBegin(false, kToolResponder, -1);
  if (state == "end") Ended(kToolResponder, kResponderEnded, kPhoneResponder);
}

void Task(const std::string& state, const Json::Value& extra, CMobileInteractClass& bridge) {
  if (state == "close") {
    Closed(kToolTask, kPhoneTask, 10);
    bridge.OnQuizClosed();
  } else if (state == "end") {
    Ended(kToolTask, kQuizEnded, kPhoneTask);
    bridge.OnQuizClosed();
  } else if (state == "begin") {
    const Json::Value& progress = extra.isObject() ? extra["is_progress_show"] : Json::Value::nullSingleton();
    const bool shown = !progress.isNull();
    bridge.InteractToolBegin(shown, kToolTask, progress.isBool() && progress.asBool() ? 1 : 2);
    if (extra.isObject() && extra.isMember("quiz_process"))
      bridge.NotifyStudentAnsweringProcessToMobile(Styled(extra["quiz_process"]));
  }
}

void Random(const std::string& state, const Json::Value& root, CMobileInteractClass& bridge) {
  Log(L"===Callback NotifyState random_select");
  if (state == "init") {
    Log(L"===Callback NotifyState random_select init");
    Log(L"InteractToolOpen, tool:%d", kToolRandom);
    SetToolState(kRandomOpened);
    if (!bridge.RandomOpen()) {
      bridge.OnRandomToolInitialised();
      PushInteractWords(0, kPhoneRandom, {1});
    }
  } else if (state == "ongoing") {
    Log(L"===Callback NotifyState random_select ongoing");
    bridge.InteractToolBegin(false, kToolRandom, -1);
  } else if (state == "close") {
    Log(L"===Callback NotifyState random_select close");
    Closed(kToolRandom, kPhoneRandom, 2);
    bridge.OnRandomToolClosed();
  } else if (state == "end") {
    Log(L"===Callback NotifyState random_select end");
    if (!root.isMember("extra")) return;
    const Json::Value& items = root["extra"].isObject() ? root["extra"]["items"] : Json::Value::nullSingleton();
    if (items.isNull()) {
      Log(L"===Callback NotifyState random_select end, items is null");
      return;
    }
    SRandomResult result;
    for (const Json::Value& item : items.isArray() ? items : Json::Value(Json::arrayValue)) {
      const auto field = [&](const char* name) {
        return Utf8ToWide(item.isObject() && item[name].isString() ? item[name].asString() : std::string());
      };
      result.ids.push_back(field("uid"));
      result.nickNames.push_back(field("nick_name"));
      result.sexes.push_back(field("sex"));
      result.headPhotos.push_back(field("head_photo"));
    }
    bridge.InteractToolRandomResult(result);
  }
}

std::optional<int> ResultOfReason(const std::string& reason) {
  static const std::map<std::string, int> results = {
      {"unknown", 2}, {"none_online_student", 3}, {"cancel", 4},           {"user_cancel", 5},
      {"timeout", 7}, {"making_courseware", 8},   {"student_insufficient", 9}};
  const auto found = results.find(reason);
  if (found == results.end()) return std::nullopt;
  return found->second;
}

}  // namespace

void NotifyKyrToolState(const char* parameters, CMobileInteractClass& bridge) {
  const std::optional<Json::Value> root = Parse(parameters);
  if (!root || !root->isMember("state") || !root->isMember("business_id")) return;
  const std::string business = Text(*root, "business_id");
  const std::string state = Text(*root, "state");
  if (business == "responder") Responder(state, bridge);
  if (business == "send_task") Task(state, (*root)["extra"], bridge);
  if (business == "random_select") Random(state, *root, bridge);
}

void NotifyKyrCommandResult(const char* parameters, CMobileInteractClass& bridge) {
  Log(L"BusinessNotifyCmdState start");
  const std::optional<Json::Value> root = Parse(parameters);
  if (!root || !root->isMember("is_success") || !root->isMember("business_id")) {
    Log(L"BusinessNotifyCmdState end");
    return;
  }
  const std::string business = Text(*root, "business_id");
  const std::string command = Text(*root, "cmd_id");
  const int tool = business == "send_task" ? kToolTask : business == "random_select" ? kToolRandom : kToolScreenPush;
  int operation = command == "click" ? kOperationClick : kOperationStart;
  Log(L"InteractToolOperResponse 1, tool:%d", tool);
  if (command == "tag_student") {
    bridge.NotifyTagStudentResultToMobile(root->isMember("value") ? Styled((*root)["value"]) : "Failed\n");
    return;
  }
  Log(L"BusinessNotifyState, json:%s", Utf8ToWide(parameters).c_str());
  const Json::Value& success = (*root)["is_success"];
  if (success.isBool() && success.asBool()) {
    if (command == "get_answering") {
      bridge.NotifyStudentChangeToMobile2(Styled((*root)["value"]));
    } else {
      Log(L"InteractToolOperResponse 2, result:%d", 1);
      bridge.InteractToolOperResponse(operation, tool, 1);
    }
  } else if (root->isMember("reason")) {
    Log(L"InteractToolOperResponse 3");
    if (command == "get_answering") operation = kOperationAnswering;
    const std::optional<int> result = ResultOfReason(Text(*root, "reason"));
    Log(L"InteractToolOperResponse 4, result:%d", result.value_or(kNoResult));
    if (result) bridge.InteractToolOperResponse(operation, tool, *result);
  }
  Log(L"BusinessNotifyCmdState end");
}

void NotifyKyrToolboxChange(const char* parameters) {
  const std::optional<Json::Value> root = Parse(parameters);
  if (!root || !(*root)["enable_toolbox_num"].isInt()) return;
  BroadcastEvent(kToolboxChangeEvent, (*root)["enable_toolbox_num"].asInt(), 0);
}

CKyrToolCatalogue& CKyrToolCatalogue::Instance() {
  static CKyrToolCatalogue catalogue(GetPlayerConfigDirectory() + L"tool.json");
  return catalogue;
}

CKyrToolCatalogue::CKyrToolCatalogue(std::wstring file) : m_file(std::move(file)) {}

bool CKyrToolCatalogue::Load() {
  std::lock_guard lock(m_lock);
  return LoadLocked();
}

bool CKyrToolCatalogue::LoadLocked() {
  if (m_read) return m_loaded;
  m_read = true;  // before the attempt: a missing file is not tried again
  std::string text;
  if (!ReadWholeFile(m_file, text)) return false;
  m_loaded = true;
  Json::Value root;
  if (!ParseJsonText(text, root)) return true;
  m_tools.clear();
  for (const Json::Value& element : root.isArray() ? root : Json::Value(Json::arrayValue)) {
    if (!element.isObject()) continue;
    m_tools.push_back({Utf8ToWide(element["toolKey"].isString() ? element["toolKey"].asString() : ""),
                       Styled(element)});
  }
  return true;
}

std::string CKyrToolCatalogue::Information(const char* parameters) {
  std::lock_guard lock(m_lock);
  LoadLocked();
  Json::Value answer;
  const std::optional<Json::Value> root = Parse(parameters);
  const Json::Value keys = root ? (*root)["tool_key"] : Json::Value(Json::stringValue);
  if (keys.isArray() || keys.isNull()) {
    for (const Json::Value& key : keys) {
      const std::wstring wanted = Utf8ToWide(key.isString() ? key.asString() : "");
      for (const STool& tool : m_tools) {
        if (tool.key != wanted) continue;
        Json::Value element;
        if (!ParseJsonText(tool.element, element)) continue;
        // The icon by its path in the player's configuration folder, in this system's form.
        if (element["icon"].isString())
          element["icon"] = WideToUtf8(JoinPath(GetPlayerConfigDirectory(), Utf8ToWide(element["icon"].asString())));
        answer["tool"].append(element);
      }
    }
  }
  return Styled(answer);
}
