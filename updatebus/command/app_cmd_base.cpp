#include "updatebus/command/app_cmd_base.h"

#include "updatebus/command/weak_send_callback.h"
#include "updatebus/connection/peerkitlib_conn.h"
#include "updatebus/log/log_site.h"
#include "updatebus/record/server_database.h"
#include "updatebus/tools/common_tool.h"

namespace assistantOrvane {

using tandrel::log::kError;
using tandrel::log::kInfo;
using tandrel::log::LogSafe;

namespace {

std::function<uint64_t()>& TickSource() {
  static std::function<uint64_t()> tick;
  return tick;
}

unsigned long long Ull(uint64_t value) { return static_cast<unsigned long long>(value); }

}  // namespace

uint64_t CommandTick() {
  return TickSource() ? TickSource()() : CCommonTool::GetInstance()->GetCurrentTick();
}

void CAppCmdBase::SetTickSource(std::function<uint64_t()> tick) { TickSource() = std::move(tick); }

CAppCmdBase::CAppCmdBase(const AppCmdParam& param) : m_param(param) {
  TANDREL_LOG(kInfo, "[CAppCmdBase]:record sessionid:%llu, sendcmd sessionid:%llu", Ull(m_param.record_sessionid),
              Ull(m_param.sendcmd_sessionid));
}

CAppCmdBase::~CAppCmdBase() {
  // Removal waits for a delivery running on another thread, so the forwarder may go with the command.
  if (m_arriveForwarder) _CPeerkitlibConnImpl::GetInstance()->RemoveCmdArriveHandler(m_arriveForwarder.get());
  TANDREL_LOG(kInfo, "[~CAppCmdBase]:record sessionid:%llu, sendcmd sessionid:%llu", Ull(m_param.record_sessionid),
              Ull(m_param.sendcmd_sessionid));
}

void CAppCmdBase::CArriveForwarder::OnCmdArrive(uint64_t sessionId, const std::string& uid, const char* text,
                                               int length) {
  if (const std::shared_ptr<CAppCmdBase> command = m_command.lock()) command->OnCmdArrive(sessionId, uid, text, length);
}

int32_t CAppCmdBase::SentState() const { return m_param.cmd_type == kQueryVersionCmd ? kStateQuerying : kStateInstalling; }
int32_t CAppCmdBase::FailedState() const {
  return m_param.cmd_type == kQueryVersionCmd ? kStateNeedsPackage : kStateInstallEnded;
}

bool CAppCmdBase::IsTarget(const std::string& uid) const { return m_param.uids.count(uid) > 0; }

size_t CAppCmdBase::FinishedTargets() const {
  size_t count = 0;
  for (const auto& uid : m_finishedUids) count += m_targetUids.count(uid);
  return count;
}

uint64_t CAppCmdBase::Execute() {
  {
    // The clock starts before the text goes out: an answer, or the owner's sweep, may
    // look at it before the send call returns.
    std::lock_guard lock(m_mutex);
    m_targetUids = m_param.uids;
    m_startTick = CommandTick();
    m_executed = true;
  }
  // Answers may come as soon as the text is out, so the handler is in place first.
  if (!m_arriveForwarder) {
    m_arriveForwarder = std::make_unique<CArriveForwarder>(weak_from_this());
    _CPeerkitlibConnImpl::GetInstance()->AddCmdArriveHandler(m_arriveForwarder.get());
  }
  auto* callback = WeakSendCallback::Create(std::weak_ptr<peerkitsdk::SendCallbackInterface>(shared_from_this()));
  const uint64_t result = _CPeerkitlibConnImpl::GetInstance()->SendCmd(
      m_param.sendcmd_sessionid, m_param.uids, m_param.cmd.data(), static_cast<int>(m_param.cmd.size()), 10, callback);
  const bool accepted = result == m_param.sendcmd_sessionid;
  callback->SendReturned(accepted);
  const uint64_t value = accepted ? result : result - 1000;
  TANDREL_LOG(accepted ? kInfo : kError, "[CAppCmdBase::Execute]:ret:%llu, record sessionid:%llu, uids.size:%d, cmd:%s",
              Ull(value), Ull(m_param.record_sessionid), static_cast<int>(m_param.uids.size()),
              LogSafe(m_param.cmd).c_str());
  std::lock_guard lock(m_mutex);
  const int32_t error = accepted ? 0 : static_cast<int32_t>(static_cast<uint32_t>(value));
  for (const auto& uid : m_param.uids) {
    if (m_finishedUids.count(uid)) continue;  // answered already
    ServerDatabase::GetInstance()->UpdateDeviceState(m_param.record_sessionid, uid, SentState(), error);
    TANDREL_LOG(accepted ? kInfo : kError, "[CAppCmdBase::Execute]: record sessionid:%llu, sendcmd sessiondid:%llu, uid:%s",
                Ull(m_param.record_sessionid), Ull(m_param.sendcmd_sessionid), LogSafe(uid).c_str());
  }
  if (!accepted) m_executed = false;
  return value;
}

void CAppCmdBase::OnSendCompleteAll(uint64_t sessionId, const std::set<std::string>&,
                                    const std::set<std::string>& failed, int32_t errcode) {
  TANDREL_LOG(kInfo, "[CAppCmdBase::OnSendCompleteAll]:record sessionid:%llu, sendcmd sessionid:%llu, err_cod:%d",
              Ull(m_param.record_sessionid), Ull(sessionId), errcode);
  std::lock_guard lock(m_mutex);
  for (const auto& uid : failed) {
    m_failUids.emplace(uid, errcode - 1000);
    m_finishedUids.insert(uid);
    TANDREL_LOG(kInfo,
                "[CAppSendInstallCmd::OnSendCompleteAll]:record sessionid:%llu, sendcmd sessionid:%llu, fail id:%s, "
                "err_cod:%d",
                Ull(m_param.record_sessionid), Ull(sessionId), LogSafe(uid).c_str(), errcode);
  }
  m_allSent = true;
}

void CAppCmdBase::Cancel() { StopTimeoutCheck(); }

void CAppCmdBase::StopTimeoutCheck() {
  std::lock_guard lock(m_mutex);
  m_stopFlag = true;
}

AppCmdParam CAppCmdBase::GetCmdRecord() const { return m_param; }

// A command whose send report never comes still ends once its time is up: a lost report
// must not keep the job waiting forever.
void CAppCmdBase::CheckTimeOut() {
  std::lock_guard lock(m_mutex);
  if (!m_executed) return;
  const uint64_t elapsed = (CommandTick() - m_startTick) & 0xFFFFFFFFu;
  const uint64_t limit = static_cast<uint64_t>(m_param.timeout) * 1000;
  const bool timedOut = elapsed > limit;
  if (!timedOut && !m_stopFlag) return;
  const int32_t error = timedOut ? -1002 : -1;
  int pending = 0;
  for (const auto& uid : m_targetUids) {
    if (m_finishedUids.count(uid)) continue;
    ++pending;
    m_failUids.emplace(uid, error);
    ServerDatabase::GetInstance()->UpdateDeviceState(m_param.record_sessionid, uid, FailedState(), error);
  }
  if (timedOut) {
    TANDREL_LOG(kInfo, "[CAppCmdBase::CheckTimeOut] TimeOut: record_sessionid:%llu, sendcmd_sessionid:%llu, timeout_uids.size:%d ",
                Ull(m_param.record_sessionid), Ull(m_param.sendcmd_sessionid), pending);
  } else {
    TANDREL_LOG(kInfo,
                "[CAppSendInstallCmd::CheckTimeOut] StopTimeoutCheck: record_sessionid:%llu, sendcmd_sessionid:%llu, "
                "err_uids.size:%d ",
                Ull(m_param.record_sessionid), Ull(m_param.sendcmd_sessionid), pending);
  }
  if (m_allSent || timedOut) SendEndMsg();
}

// Called with m_mutex held.
void CAppCmdBase::SendEndMsg() {
  TANDREL_LOG(kInfo, "[CAppSendInstallCmd::SendEndMsg]: record_sessionid:%llu, sendcmd_sessionid:%llu",
              Ull(m_param.record_sessionid), Ull(m_param.sendcmd_sessionid));
  if (m_endPosted) return;
  m_endPosted = true;
  std::shared_ptr<CAppCmdBase> self = shared_from_this();
  GetAssistantExecutor()->PostTask([self] {
    const uint64_t record = self->m_param.record_sessionid;
    const uint64_t command = self->m_param.sendcmd_sessionid;
    TANDREL_LOG(kInfo, "exec [CAppSendInstallCmd::SendEndMsg] begin: record_sessionid:%llu, sendcmd_sessionid:%llu",
                Ull(record), Ull(command));
    if (self->m_param.callback) {
      self->m_param.callback(record, command, &self->m_targetUids, &self->m_failUids, self->m_param.user_data);
    }
    TANDREL_LOG(kInfo, "exec [CAppSendInstallCmd::SendEndMsg] end: record_sessionid:%llu, sendcmd_sessionid:%llu",
                Ull(record), Ull(command));
  });
}

void CAppCmdBase::RecordAnswer(const std::string& uid, int32_t state, int32_t error) {
  bool complete;
  {
    std::lock_guard lock(m_mutex);
    ServerDatabase::GetInstance()->UpdateDeviceState(m_param.record_sessionid, uid, state, error);
    m_finishedUids.insert(uid);
    complete = FinishedTargets() >= m_targetUids.size();
  }
  if (complete) {
    StopTimeoutCheck();
    CheckTimeOut();
  }
}

}  // namespace assistantOrvane
