#include "updatebus/connection/sdk_callback_dispatch.h"

#include <algorithm>

namespace assistantOrvane {

template <typename Handler>
void _SdkCallbackDispatch::HandlerList<Handler>::Add(Handler* handler) {
  std::lock_guard guard(*lock);
  if (handler && std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) handlers.push_back(handler);
}

template <typename Handler>
void _SdkCallbackDispatch::HandlerList<Handler>::Remove(Handler* handler) {
  std::lock_guard guard(*lock);
  handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}

template <typename Handler>
template <typename Call>
void _SdkCallbackDispatch::HandlerList<Handler>::Deliver(Call&& call) {
  std::lock_guard guard(*lock);
  const std::vector<Handler*> snapshot = handlers;
  for (Handler* handler : snapshot) {
    if (std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) call(handler);
  }
}

_SdkCallbackDispatch* _SdkCallbackDispatch::GetInstance() {
  static auto* instance = new _SdkCallbackDispatch;
  return instance;
}

void _SdkCallbackDispatch::RegisterWithSdk(peerkitsdk::SdkInterface* sdk) {
  sdk->SetConnectionStatusCallback(this);
  sdk->SetCmdArriveCallback(this);
  sdk->SetCmdExArriveCallback(this);
  sdk->SetBroadcastArriveCallback(this);
  sdk->SetDataArriveCallback(this);
  sdk->SetFileArriveCallback(this);
  sdk->SetStatusChangeCallback(this);
  sdk->SetSdkExceptionCallback(this);
}

void _SdkCallbackDispatch::AddCmdArriveHandler(peerkitsdk::CmdArriveCallbackInterface* h) { m_cmd.Add(h); }
void _SdkCallbackDispatch::RemoveCmdArriveHandler(peerkitsdk::CmdArriveCallbackInterface* h) { m_cmd.Remove(h); }
void _SdkCallbackDispatch::AddCmdExArriveHandler(peerkitsdk::CmdExArriveCallbackInterface* h) { m_cmdEx.Add(h); }
void _SdkCallbackDispatch::RemoveCmdExArriveHandler(peerkitsdk::CmdExArriveCallbackInterface* h) { m_cmdEx.Remove(h); }
void _SdkCallbackDispatch::AddDataArriveHandler(peerkitsdk::DataArriveCallbackInterface* h) { m_data.Add(h); }
void _SdkCallbackDispatch::RemoveDataArriveHandler(peerkitsdk::DataArriveCallbackInterface* h) { m_data.Remove(h); }
void _SdkCallbackDispatch::AddFileArriveHandler(peerkitsdk::FileArriveCallbackInterface* h) { m_file.Add(h); }
void _SdkCallbackDispatch::RemoveFileArriveHandler(peerkitsdk::FileArriveCallbackInterface* h) { m_file.Remove(h); }
void _SdkCallbackDispatch::AddStatusChangeHandler(peerkitsdk::StatusChangeCallbackInterface* h) { m_status.Add(h); }
void _SdkCallbackDispatch::RemoveStatusChangeHandler(peerkitsdk::StatusChangeCallbackInterface* h) {
  m_status.Remove(h);
}

void _SdkCallbackDispatch::OnCmdArrive(uint64_t sessionId, const std::string& uid, const char* text, int length) {
  m_cmd.Deliver([&](auto* h) { h->OnCmdArrive(sessionId, uid, text, length); });
}
void _SdkCallbackDispatch::OnCmdExArrive(uint64_t sessionId, const std::string& uid, const char* data, int length) {
  m_cmdEx.Deliver([&](auto* h) { h->OnCmdExArrive(sessionId, uid, data, length); });
}
bool _SdkCallbackDispatch::OnDataBegin(uint64_t sessionId, const std::string& uid, uint64_t size) {
  bool accepted = false;
  m_data.Deliver([&](auto* h) { accepted = h->OnDataBegin(sessionId, uid, size) || accepted; });
  return accepted;
}
void _SdkCallbackDispatch::OnDataArrive(uint64_t sessionId, const char* data, int length) {
  m_data.Deliver([&](auto* h) { h->OnDataArrive(sessionId, data, length); });
}
void _SdkCallbackDispatch::OnDataEnd(uint64_t sessionId) {
  m_data.Deliver([&](auto* h) { h->OnDataEnd(sessionId); });
}
void _SdkCallbackDispatch::OnDataFailed(uint64_t sessionId, int32_t code) {
  m_data.Deliver([&](auto* h) { h->OnDataFailed(sessionId, code); });
}
bool _SdkCallbackDispatch::OnFileBegin(uint64_t sessionId, const std::string& uid, const std::string& name) {
  bool accepted = false;
  m_file.Deliver([&](auto* h) { accepted = h->OnFileBegin(sessionId, uid, name) || accepted; });
  return accepted;
}
void _SdkCallbackDispatch::OnFileProgress(uint64_t sessionId, uint64_t bytes) {
  m_file.Deliver([&](auto* h) { h->OnFileProgress(sessionId, bytes); });
}
void _SdkCallbackDispatch::OnFileEnd(uint64_t sessionId, const std::string& path) {
  m_file.Deliver([&](auto* h) { h->OnFileEnd(sessionId, path); });
}
void _SdkCallbackDispatch::OnFileFailed(uint64_t sessionId, int32_t code) {
  m_file.Deliver([&](auto* h) { h->OnFileFailed(sessionId, code); });
}
void _SdkCallbackDispatch::OnStatusChange(const std::map<std::string, int32_t>& status) {
  m_status.Deliver([&](auto* h) { h->OnStatusChange(status); });
}
void _SdkCallbackDispatch::OnClientConnected(const std::string& uid) {
  m_status.Deliver([&](auto* h) { h->OnClientConnected(uid); });
}
void _SdkCallbackDispatch::OnClientDisconnected(const std::string& uid, int32_t reason) {
  m_status.Deliver([&](auto* h) { h->OnClientDisconnected(uid, reason); });
}

}  // namespace assistantOrvane
