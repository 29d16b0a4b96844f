#include "updatebus/command/weak_send_callback.h"

namespace assistantOrvane {

WeakSendCallback* WeakSendCallback::Create(std::weak_ptr<peerkitsdk::SendCallbackInterface> receiver) {
  return new WeakSendCallback(std::move(receiver));
}

void WeakSendCallback::OnSendProgress(uint64_t sessionId, const std::map<std::string, uint32_t>& bytes) {
  if (auto receiver = m_receiver.lock()) receiver->OnSendProgress(sessionId, bytes);
}

void WeakSendCallback::OnSendFailed(uint64_t sessionId, const std::string& uid, int32_t code, int32_t value) {
  if (auto receiver = m_receiver.lock()) receiver->OnSendFailed(sessionId, uid, code, value);
}

void WeakSendCallback::OnSendDone(uint64_t sessionId, int32_t value) {
  if (auto receiver = m_receiver.lock()) receiver->OnSendDone(sessionId, value);
}

void WeakSendCallback::OnSendCompleteAll(uint64_t sessionId, const std::set<std::string>& all,
                                         const std::set<std::string>& failed, int32_t errcode) {
  if (auto receiver = m_receiver.lock()) receiver->OnSendCompleteAll(sessionId, all, failed, errcode);
  delete this;
}

}  // namespace assistantOrvane
