// The outbound half of the bridge: what the phones are told of the
// interactive classroom, on the plug-in's threads and at a phone's logon.
#include <map>
#include <vector>

#include "app/browser/styled_json.h"
#include "core/files/json_file.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/win/timer.h"
#include "remote/interact/interact_packets.h"
#include "remote/interact/kyr_player_host.h"
#include "remote/interact/mobile_interact_class.h"
#include "remote/packet/remote_packet.h"
#include "remote/packet/split_packet.h"
#include "remote/processor/phone_file_sender.h"
#include "remote/processor/phone_log.h"
#include "remote/push/phone_json.h"
#include "remote/users/long_text_log.h"
#include "remote/users/mobile_oper_state.h"
#include "remote/users/mobile_user_registry.h"

namespace {

constexpr int32_t kToolScreenPush = 2;
constexpr int32_t kToolQuiz = 3;
constexpr int32_t kToolResponder = 6;
constexpr int32_t kToolRandom = 8;
constexpr int kButtonPushScreen = 5;
constexpr int kButtonQuiz = 6;
constexpr int kButtonResponder = 9;
constexpr int kButtonRandom = 11;
constexpr int32_t kButtonStateCode = 5;
constexpr int32_t kRandomAnswer = 11;
constexpr int32_t kRandomStudents = 12;
constexpr int32_t kQuizAnswers = 18;
constexpr int32_t kQuizTagged = 17;
constexpr int kOperationAnswers = 18;
constexpr int kResultSuccess = 1;
constexpr int kPhotoFileType = 6;
constexpr UINT kStudentListFailureDelayMs = 300;
constexpr int kTextNoStudents = 125027;
const std::vector<uint32_t> kStudentListHeader = {3, 17, 3, 14};

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

struct SStatusPacket {
  int32_t tool;
  std::vector<int32_t> payload;
};

// What a phone is sent to show each classroom status; 7 is the random result.
const std::map<int, std::vector<SStatusPacket>>& StatusPackets() {
  static const std::map<int, std::vector<SStatusPacket>> packets = {
      {kQuizBegun, {{kToolQuiz, {6}}}},
      {kQuizProgressShown, {{kToolQuiz, {9, 1}}}},
      {kQuizProgressHidden, {{kToolQuiz, {9, 2}}}},
      {kQuizEnded, {{kToolQuiz, {4}}}},
      {kRandomOpened, {{kToolRandom, {1}}}},
      {kRandomRunning, {{kToolRandom, {1}}, {kToolRandom, {3}}}},
      {kResponderRunning, {{kToolResponder, {3}}}},
      {kResponderEnded, {{kToolResponder, {4}}}},
  };
  return packets;
}

// A long text goes to the log in pieces after its heading line.
void LogJsonText(const std::wstring& heading, const std::string& text) {
  const std::wstring wide = Utf8ToWide(text);
  if (wide.size() <= kLogMessageLimit) {
    PhoneLog(L"%s\n%s", heading.c_str(), wide.c_str());
    return;
  }
  PhoneLog(L"%s", heading.c_str());
  LogLongText(wide);
}

std::string StudentListFailure() { return "Failed:" + WideToUtf8(Text(kTextNoStudents)); }

void SendStudentListFailure(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  SendStringBySplitPacketByProtoWithCount(kStudentListHeader, StudentListFailure());
}

// The phones are answered after a pause, by timer, so the UI thread goes on.
void SendStudentListFailureLater() {
  if (SetTimer(nullptr, 0, kStudentListFailureDelayMs, SendStudentListFailure) == 0) {
    PhoneLog(L"GetInteractClassStudentsFromMobile, no timer for the failure answer");
  }
}

std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void SendFileToAllPhones(const std::wstring& path, int fileType) {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if (registry->IsConnected(uid)) SendFileToPhone(user.connectionKind, path, uid, fileType, 0, true);
  }
}

// The phones of each connection kind hear that the photos are all on their way.
void SendPhotosSent() {
  static const std::pair<int, int> targets[] = {{1, kProtocolAny}, {3, kProtocolAny}, {2, kProtocolBinary}};
  for (const auto& [connectionKind, protocol] : targets) {
    CRemotePacket packet;
    packet.filter = ERemoteFilter::kByConnectionKind;
    packet.connectionKind = connectionKind;
    packet.protocol = protocol;
    packet.SendBarePacket(6, 7, kNoSubType);
  }
}

int32_t ScreenPushFailure(int result) {
  if (result == 2 || result == 5) return 2;
  return result == 3 ? 8 : result;
}

int32_t QuizFailure(int result) {
  if (result == 2 || result == 4 || result == 7) return 7;
  return result == 3 ? 8 : result;
}

std::string QuizAnswersFailure(int result) {
  static const std::map<int, int> texts = {{2, 125028}, {4, 125029}, {7, 125030}};
  auto text = texts.find(result);
  return "Failed:" + (text == texts.end() ? std::string() : WideToUtf8(Text(text->second))) + "\n";
}

}  // namespace

void CMobileInteractClass::GetInteractClassStudentsFromMobile() {
  PhoneLog(L"GetInteractClassStudentsFromMobile, tool:%d", kToolQuiz);
  const std::optional<std::string> result = KyrPlayerHost::Get()->InvokeKyrMethod("get_students", nullptr);
  if (!result) {
    PhoneLog(L"GetInteractClassStudentsFromMobile, return nullptr");
    SendStudentListFailureLater();
    return;
  }
  LogJsonText(L"GetInteractClassStudentsFromMobile, result:", *result);
  Json::Value students;
  if (!ParseJsonText(*result, students)) {
    PhoneLog(L"GetInteractClassStudentsFromMobile, the plug-in's answer is no JSON");
    SendStudentListFailureLater();
    return;
  }
  SendStringBySplitPacketByProtoWithCount(kStudentListHeader, WritePhoneJson(students));
}

void CMobileInteractClass::PushOperStatus(uint32_t uid, int state) {
  PhoneLog(L"CMobileInteractClass::PushOperStatus, state=%d, uid=%u", state, uid);
  if (state >= kQuizBegun && state <= kRandomResultShown) PushStatusToMobile(state, uid);
}

void CMobileInteractClass::PushKyrBtnStatus(uint32_t uid) {
  PhoneLog(L"CMobileInteractClass::PushKyrBtnStatus, uid=%u", uid);
  for (const auto& [networkId, state] : CMobileOperState::GetInstance()->ButtonStates()) {
    PushKyrBtnState(uid, networkId, state);
  }
}

void CMobileInteractClass::PushStatusToMobile(int state, uint32_t uid) {
  PhoneLog(L"CMobileInteractClass::PushStatusToMobile, state=%d, uid=%u", state, uid);
  if (state == kRandomResultShown) {
    PushRandomResult();
    return;
  }
  auto packets = StatusPackets().find(state);
  if (packets == StatusPackets().end()) return;
  for (const SStatusPacket& packet : packets->second) PushInteractWords(uid, packet.tool, packet.payload);
}

void CMobileInteractClass::PushKyrBtnState(uint32_t uid, int networkId, int state) {
  PhoneLog(L"PushKyrBtnState, dwUid=%u, tool:%d, state:%d", uid, networkId, state);
  PushInteractWords(uid, networkId, {kButtonStateCode, state});
}

void CMobileInteractClass::InteractBtnStateChanged(int pluginButton, int state) {
  PhoneLog(L"InteractBtnStateChanged, tool:%d, state:%d", pluginButton, state);
  const std::optional<int> networkId = ButtonID2NetworkID(pluginButton);
  if (!networkId) return;
  CMobileOperState::GetInstance()->SetButtonState(*networkId, state);
  PushInteractWords(0, *networkId, {kButtonStateCode, state});
}

void CMobileInteractClass::InteractToolBegin(bool progress, int button, int state) {
  PhoneLog(L"InteractToolBegin, tool:%d, progress:%d, state:%d, beginSent:%d", button, int(progress), state,
           int(m_beginSent.load()));
  CMobileOperState* status = CMobileOperState::GetInstance();
  if (button == kButtonQuiz) {
    if (!m_beginSent.exchange(true)) {
      PhoneLog(L"InteractToolBegin, send CourseTraining Begin and Success");
      PushInteractWords(0, kToolQuiz, {3});
      status->SetOperState(kQuizBegun);
      PushInteractWords(0, kToolQuiz, {6});
    }
    if (!progress) return;
    PhoneLog(L"InteractToolBegin, send show_progress, nState=%d", state);
    if (state == 1) status->SetOperState(kQuizProgressShown);
    if (state == 2) status->SetOperState(kQuizProgressHidden);
    PushInteractWords(0, kToolQuiz, {9, state});
  } else if (button == kButtonResponder) {
    status->SetOperState(kResponderRunning);
    PushInteractWords(0, kToolResponder, {3});
  } else if (button == kButtonRandom) {
    m_randomStarted = true;
    status->SetOperState(kRandomRunning);
    PushInteractWords(0, kToolRandom, {3});
  }
}

void CMobileInteractClass::InteractToolOperResponse(int operation, int button, int result) {
  PhoneLog(L"InteractToolOperResponse, tool:%d, Oper:%d, nResult:%d", button, operation, result);
  if (button == kButtonPushScreen) {
    PushInteractWords(0, kToolScreenPush, {result == kResultSuccess ? 6 : ScreenPushFailure(result)});
  } else if (button == kButtonQuiz) {
    if (operation == kOperationAnswers) {
      PushInteractPacket(0, kToolQuiz, {kQuizAnswers, QuizAnswersFailure(result)});
    } else if (result == kResultSuccess) {
      PhoneLog(L"InteractToolOperResponse, send_task success");
    } else {
      PushInteractWords(0, kToolQuiz, {QuizFailure(result)});
    }
  } else if (button == kButtonRandom) {
    ClearRandom();
    static const std::map<int, std::pair<bool, int>> answers = {
        {3, {true, 125019}}, {8, {false, 125031}}, {9, {true, 125017}}};
    if (result == 2) {
      PushInteractPacket(0, kToolRandom,
                         {kRandomAnswer, int32_t(operation), WideToUtf8(Text(operation == 1 ? 125016 : 125018))});
    } else if (auto answer = answers.find(result); answer != answers.end()) {
      const int32_t first = answer->second.first ? int32_t(operation) : 1;
      PushInteractPacket(0, kToolRandom, {kRandomAnswer, first, WideToUtf8(Text(answer->second.second))});
    } else {
      PushInteractWords(0, kToolRandom, {kRandomAnswer});
    }
  }
}

void CMobileInteractClass::InteractToolRandomResult(const SRandomResult& result) {
  PhoneLog(L"InteractToolRandomResult-1, num:%d", int(result.ids.size()));
  ClearRandom();
  if (result.ids.empty()) return;
  CMobileOperState::GetInstance()->SetOperState(kRandomResultShown);
  {
    std::lock_guard held(m_resultLock);
    m_randomResult = result;
  }
  PushRandomResult();
}

void CMobileInteractClass::PushRandomResult() {
  SRandomResult result;
  {
    std::lock_guard held(m_resultLock);
    result = m_randomResult;
  }
  auto at = [](const std::vector<std::wstring>& list, size_t index) {
    return index < list.size() ? list[index] : std::wstring();
  };
  Json::Value students(Json::arrayValue);
  for (size_t i = 0; i < result.ids.size(); ++i) {
    Json::Value student(Json::objectValue);
    student["uid"] = WideToUtf8(at(result.ids, i));
    student["nick_name"] = WideToUtf8(at(result.nickNames, i));
    student["sex"] = WideToUtf8(at(result.sexes, i));
    student["head_photo"] = WideToUtf8(FileNameOf(at(result.headPhotos, i)));
    students.append(student);
  }
  const std::string text = WriteStyledJson(students);
  PushInteractPacket(0, kToolRandom, {kRandomStudents, text});
  PhoneLog(L"InteractToolRandomResult-2, result json:%s", Utf8ToWide(text).c_str());
  for (size_t i = 0; i < result.ids.size(); ++i) {
    const std::wstring photo = at(result.headPhotos, i);
    if (!photo.empty()) SendFileToAllPhones(photo, kPhotoFileType);
  }
  PhoneLog(L"InteractToolRandomResult-2, Push All File Finish");
  SendPhotosSent();
}

void CMobileInteractClass::NotifyStudentChangeToMobile(const std::string& json) {
  LogJsonText(L"NotifyStudentChangeToMobile, json:", json);
  Json::Value students;
  if (!ParseJsonText(json, students)) return;
  SendStringBySplitPacketByProtoWithCount({3, 17, 3, 15}, WritePhoneJson(students));
}

void CMobileInteractClass::NotifyStudentAnsweringProcessToMobile(const std::string& json) {
  LogJsonText(L"NotifyStudentAnsweringProcessToMobile, json:", json);
  Json::Value progress;
  if (!ParseJsonText(json, progress)) return;
  SendStringBySplitPacketByProtoWithCount({3, 17, 3, 16}, WritePhoneJson(progress));
}

void CMobileInteractClass::NotifyStudentChangeToMobile2(const std::string& json) {
  LogJsonText(L"NotifyStudentChangeToMobile, json:", json);
  PushInteractPacket(0, kToolQuiz, {kQuizAnswers, json});
}

void CMobileInteractClass::NotifyTagStudentResultToMobile(const std::string& text) {
  PhoneLog(L"NotifyTagStudentResultToMobile, result:%s", Utf8ToWide(text).c_str());
  PushInteractPacket(0, kToolQuiz, {kQuizTagged, text});
}

void CMobileInteractClass::OnRandomToolClosed() {
  ClearRandom();
  std::lock_guard held(m_resultLock);
  m_randomResult = {};
}

void CMobileInteractClass::OnQuizClosed() { m_beginSent = false; }

void CMobileInteractClass::OnRandomToolInitialised() { m_randomOpen = true; }
