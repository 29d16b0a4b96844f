#include "app/frame/routing/json_event_router.h"

#include <sys/stat.h>

#include "app/browser/zv_cef_lib.h"
#include "app/frame/routing/frame_toast.h"
#include "app/frame/routing/json_text.h"
#include "app/frame/routing/page_answers.h"
#include "app/frame/routing/presentation_control.h"
#include "app/services/frame_services.h"
#include "app/services/routing_services.h"
#include "app/tools/sonmesh_helper.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"
#include "platform/win/messages.h"
#include "platform/win/shell_execute.h"

namespace {

constexpr int kSyncCourseFollowUp = 56;
constexpr DWORD kToastMs = 2000;

std::string TextOf(const Json::Value& value) {
  if (value.isString()) return value.asString();
  if (value.isObject() || value.isNull()) return WriteCompactJson(value);
  return {};
}

std::string StringMember(const Json::Value& object, const char* name) {
  const Json::Value& member = object[name];
  return member.isString() ? member.asString() : std::string();
}

int IntMember(const Json::Value& object, const char* name) {
  const Json::Value& member = object[name];
  return member.isInt() ? member.asInt() : 0;
}

HWND WindowMember(const Json::Value& object, const char* name) {
  const Json::Value& member = object[name];
  if (!member.isIntegral()) return nullptr;
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(member.asLargestUInt()));
}

bool IsWebAddress(const std::wstring& text) {
  return FindNoCase(text.c_str(), L"http://") == text.c_str() || FindNoCase(text.c_str(), L"https://") == text.c_str();
}

// An existing plain file that nobody may run: a document, not a program.
bool IsDocument(const std::wstring& path) {
  struct stat status {};
  if (path.empty() || stat(ToFsPath(path).c_str(), &status) != 0) return false;
  return S_ISREG(status.st_mode) && (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
}

}  // namespace

int CJsonEventRouter::OnExamEvent(int code, const std::string& json, const std::string& tag) {
  const auto root = ParseJsonText(json);
  if (!root) return 0;
  SEvent event;
  if (root->isObject()) {
    event.name = StringMember(*root, "eventName");
    event.data = TextOf((*root)["eventData"]);
    event.page = WindowMember(*root, "eventHWND");
  }
  switch (code) {
    case 8: ToPlugin(event, tag); break;
    case 9: AnswerStudents(event); break;
    case 10: PostToPage(event, tag); break;
    case 11: ApplyDrawSetting(event); break;
    case 1017: PageClosed(event); break;
    case 1022:
      Answer(event.page, L"isEnvLoaded",
             KyrPlayerSlot::Get().IsPluginFound() ? L"{\"result\":true}" : L"{\"result\":false}");
      break;
    case 30003: OpenAddress(event); break;
    case 40001: Answer(event.page, L"invokeMethodPPT", L"{\"result\":true}"); break;
    case 40002: AudioProgramState(event); break;
    default: break;
  }
  return 0;
}

int CJsonEventRouter::HandleExamExitEvent(const std::string& json, const std::string& tag) {
  if (tag != "exam") return 0;
  const auto root = ParseJsonText(json);
  if (!root || !root->isObject() || StringMember(*root, "type") != "exit") return 0;
  PresentationControlSlot::Get().NextSlide();
  PresentationControlSlot::Get().FocusSlideShowWindow();
  return 1;
}

void CJsonEventRouter::ToPlugin(const SEvent& event, const std::string& tag) {
  IKyrPlayer& plugin = KyrPlayerSlot::Get();
  if (plugin.SendH5Event(tag, event.name, event.data)) plugin.CallEventCallback(event.name, event.data);
  if (event.name == "Exam") HandleExamExitEvent(event.data, tag);
}

void CJsonEventRouter::AnswerStudents(const SEvent& event) {
  const std::optional<std::string> students = KyrPlayerSlot::Get().CurrentStudents();
  Answer(event.page, L"getCurrentStudents", students ? Utf8ToWide(*students) : L"{}");
}

void CJsonEventRouter::PostToPage(const SEvent& event, const std::string& tag) {
  auto data = ParseJsonText(event.data);
  if (data && data->isObject()) {
    (*data)["type"] = tag;
    CefIpcQueueSlot::Get().Post(WriteCompactJson(*data), event.page);
    return;
  }
  CefIpcQueueSlot::Get().Post(event.data, event.page);
}

void CJsonEventRouter::ApplyDrawSetting(const SEvent& event) {
  IScreenInstrumentUI& bar = ScreenInstrumentUISlot::Get();
  if (!bar.Exists()) return;
  Answer(event.page, L"drawMethod", Utf8ToWide(bar.ApplyDrawSetting(event.name, event.data)));
}

void CJsonEventRouter::PageClosed(const SEvent& event) {
  NewWordActivateSlot::Get().HideBrowserWindow(event.page);
  NewWebQuestionSlot::Get().HideBrowserWindow(event.page);
  CoursePlaySlot::Get().LoadBlankPage(event.page);
}

// Any process may send this, so it opens web addresses and documents only, never a program.
void CJsonEventRouter::OpenAddress(const SEvent& event) {
  const std::wstring target = Utf8ToWide(event.data);
  if (!IsWebAddress(target) && !IsDocument(target)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OnExamEvent: 30003 refused to open '%s'", target.c_str());
    return;
  }
  ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CJsonEventRouter::AudioProgramState(const SEvent& event) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"ZvLive (%s)", Utf8ToWide(event.data).c_str());
  const auto data = ParseJsonText(event.data);
  if (!data || !data->isObject()) return;
  const Json::Value& toastMember = (*data)["toast"];
  const bool toast = toastMember.isBool() && toastMember.asBool();
  const int clientType = IntMember(*data, "clienttype");
  const int connState = IntMember(*data, "connstate");
  const int roomId = IntMember(*data, "roomid");
  if (toast) ShowFrameToast(Utf8ToWide(StringMember(*data, "desc")), kToastMs);
  if (connState == 2 && clientType == 1 && toast) PresentationControlSlot::Get().SavePPT(0, kSyncCourseFollowUp);
  CSonmeshHelper* audio = CSonmeshHelper::GetInstance();
  if (connState == 0 || connState == 1) audio->Kill();
  audio->clientType = clientType;
  audio->connState = connState;
  audio->roomId = roomId;
  BroadcastEvent(event_id::kExamEventFailed, 0, 0);
}

void CJsonEventRouter::Answer(HWND page, const std::wstring& method, const std::wstring& json) {
  if (!CZvCefLib::GetInstance()->HasShownPageIn(page)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OnExamEvent: no page in window %llu for %s",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(page)), method.c_str());
    return;
  }
  PageAnswersSlot::Get().Answer(page, method, json);
}
