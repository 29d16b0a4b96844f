// The bridge between the phones and the classroom plug-in's interactive
// classroom (quiz, screen push, responder, random selection of students).
//
// Inbound: the tool bar hands it the phone operations that reached it as
// message 4044 (OnInteractClassOper, UI thread); it clicks the plug-in's tools
// or sends the plug-in JSON commands through its method entry. Outbound: the
// plug-in host calls it, on the plug-in's threads, when the plug-in reports a
// state, a button, a command's result or a random result, and a phone's logon
// calls PushOperStatus and PushKyrBtnStatus; it tells the phones 3/17 packets.
//
// The three flags are set on the UI thread and on the plug-in's threads, so
// they are atomic; the last random result is kept under a lock. The phone's
// JSON reaches the plug-in only when it is a bounded object. One process-wide
// instance (GetInstance); tests make their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "core/stream/byte_stream.h"
#include "platform/win/win_types.h"

// The classroom status kept for late phones.
enum EInteractStatus : int {
  kInteractIdle = 0,
  kQuizBegun = 1,
  kQuizProgressShown = 2,
  kQuizProgressHidden = 3,
  kQuizEnded = 4,
  kRandomOpened = 5,
  kRandomRunning = 6,
  kRandomResultShown = 7,
  kResponderRunning = 13,
  kResponderEnded = 14,
};

struct SRandomResult {
  std::vector<std::wstring> ids;
  std::vector<std::wstring> nickNames;
  std::vector<std::wstring> sexes;
  std::vector<std::wstring> headPhotos;
};

class CMobileInteractClass {
 public:
  static CMobileInteractClass* GetInstance();

  static std::optional<int> NetworkID2ButtonID(int networkId);
  static std::optional<int> ButtonID2NetworkID(int pluginButton);

  // Message 4044: a small operation code, or else a stream this call owns.
  void OnInteractClassOper(WPARAM networkId, LPARAM operation);
  void InteractToolClickFromMobile(int networkId);
  void InteractToolCloseFromMobile(int networkId);
  void InteractToolOperChangedFromMobile(int networkId, CByteStream& data);
  void InteractToolOperChangedFromMobile(int networkId, int operation);
  void GetInteractClassStudentsFromMobile();
  void TagStudentFromMobile(const std::wstring& json);
  void GetStudentAnsweringFromMobile(const std::wstring& json);

  // A phone's logon: the running tool, then every button's state.
  void PushOperStatus(uint32_t uid, int state);
  void PushKyrBtnStatus(uint32_t uid);
  void PushStatusToMobile(int state, uint32_t uid);
  void PushKyrBtnState(uint32_t uid, int networkId, int state);

  // The plug-in host's callbacks.
  void InteractBtnStateChanged(int pluginButton, int state);
  void InteractToolBegin(bool progress, int button, int state);
  void InteractToolOperResponse(int operation, int button, int result);
  void InteractToolRandomResult(const SRandomResult& result);
  void NotifyStudentChangeToMobile(const std::string& json);
  void NotifyStudentChangeToMobile2(const std::string& json);
  void NotifyStudentAnsweringProcessToMobile(const std::string& json);
  void NotifyTagStudentResultToMobile(const std::string& text);
  // The plug-in closed the random tool.
  void OnRandomToolClosed();
  void OnQuizClosed();
  void OnRandomToolInitialised();

  // The show ended: its interactive tools went with it.
  void ClearShowFlags();
  bool BeginSent() const { return m_beginSent; }
  bool RandomOpen() const { return m_randomOpen; }
  bool RandomStarted() const { return m_randomStarted; }

 private:
  void SendPluginCommand(const char* business, const char* command, const Json::Value* value = nullptr);
  void SendPhoneJsonCommand(const std::wstring& json, const char* command, const wchar_t* what);
  void OperateQuiz(CByteStream& data);
  void OperateRandom(CByteStream& data);
  void ClearRandom();
  void PushRandomResult();

  std::atomic<bool> m_beginSent{false};
  std::atomic<bool> m_randomOpen{false};
  std::atomic<bool> m_randomStarted{false};
  std::mutex m_resultLock;
  SRandomResult m_randomResult;
};
