// A device command: one JSON text sent to a set of tablets, then the collection of their
// answers until every target answered or failed, the time-out passed, or the owner
// stopped it; at its end it reports once, on the "assistantexecutor" runner. Owned by
// shared pointers (the owner's map, the end task); answers arrive on the SDK's threads.
// One mutex guards the answer bookkeeping and the end decision; store writes happen
// under it too, so an answer's state is never overwritten by the sent state.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/maker/peerkit/peerkit_sdk.h"
#include "updatebus/record/install_record.h"

namespace assistantOrvane {

using AppCmdEndCallback = void (*)(uint64_t recordSessionId, uint64_t cmdSessionId,
                                   const std::set<std::string>* targetUids,
                                   const std::map<std::string, int32_t>* failUids, void* userData);

enum AppCmdType : int32_t { kQueryVersionCmd = 0, kInstallCmd = 1 };

struct AppCmdParam {
  int32_t cmd_type = kQueryVersionCmd;
  uint64_t record_sessionid = 0;
  uint64_t sendcmd_sessionid = 0;
  std::set<std::string> uids;
  std::string cmd;
  ApkInfo apk_info;
  int32_t timeout = 20;  // seconds
  AppCmdEndCallback callback = nullptr;
  void* user_data = nullptr;
};

class CAppCmdBase : public peerkitsdk::SendCallbackInterface,
                    public peerkitsdk::CmdArriveCallbackInterface,
                    public std::enable_shared_from_this<CAppCmdBase> {
 public:
  explicit CAppCmdBase(const AppCmdParam& param);
  ~CAppCmdBase() override;

  void OnSendProgress(uint64_t, const std::map<std::string, uint32_t>&) override {}
  void OnSendFailed(uint64_t, const std::string&, int32_t, int32_t) override {}
  void OnSendDone(uint64_t, int32_t) override {}
  void OnSendCompleteAll(uint64_t sessionId, const std::set<std::string>& all, const std::set<std::string>& failed,
                         int32_t errcode) override;

  virtual uint64_t Execute();
  virtual void Cancel();
  virtual void CheckTimeOut();
  virtual AppCmdParam GetCmdRecord() const;
  virtual void SendEndMsg();
  virtual void StopTimeoutCheck();

  void OnCmdArrive(uint64_t, const std::string&, const char*, int) override {}

  // The millisecond tick the time-outs are measured with; replaceable for tests.
  static void SetTickSource(std::function<uint64_t()> tick);

 protected:
  // Records an answer from a device: its state in the store, the device as finished,
  // then the completion rule. Answers from devices outside the targets are ignored.
  void RecordAnswer(const std::string& uid, int32_t state, int32_t error);
  bool IsTarget(const std::string& uid) const;

  AppCmdParam m_param;

 private:
  int32_t SentState() const;
  int32_t FailedState() const;
  size_t FinishedTargets() const;  // under m_mutex

  // What the SDK's read thread reaches: it calls the command only while an owner
  // still holds it, so an answer arriving while the command's destructor runs stops
  // here instead of calling into a half-destroyed object.
  class CArriveForwarder : public peerkitsdk::CmdArriveCallbackInterface {
   public:
    explicit CArriveForwarder(std::weak_ptr<CAppCmdBase> command) : m_command(std::move(command)) {}
    void OnCmdArrive(uint64_t sessionId, const std::string& uid, const char* text, int length) override;

   private:
    std::weak_ptr<CAppCmdBase> m_command;
  };

  std::set<std::string> m_targetUids;
  std::map<std::string, int32_t> m_failUids;
  std::set<std::string> m_finishedUids;
  bool m_stopFlag = false;
  uint64_t m_startTick = 0;
  bool m_endPosted = false;
  bool m_allSent = false;
  std::unique_ptr<CArriveForwarder> m_arriveForwarder;  // registered once executed
  bool m_executed = false;  // sent and accepted (or being sent)
  mutable std::mutex m_mutex;
};

uint64_t CommandTick();

}  // namespace assistantOrvane
