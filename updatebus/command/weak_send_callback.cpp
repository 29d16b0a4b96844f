#include "updatebus/command/weak_send_callback.h"

#include <mutex>
#include <set>

namespace assistantOrvane {

namespace {

// Every forwarder not yet freed; the lock also guards each one's state.
struct SForwarders {
  std::mutex lock;
  std::set<WeakSendCallback*> live;
};

SForwarders& Forwarders() {
  static SForwarders forwarders;
  return forwarders;
}

}  // namespace

WeakSendCallback* WeakSendCallback::Create(std::weak_ptr<peerkitsdk::SendCallbackInterface> receiver) {
  auto* forwarder = new WeakSendCallback(std::move(receiver));
  std::lock_guard lock(Forwarders().lock);
  Forwarders().live.insert(forwarder);
  return forwarder;
}

void WeakSendCallback::SendReturned(bool accepted) {
  {
    std::lock_guard lock(Forwarders().lock);
    if (accepted && m_state == EState::kSending) {
      m_state = EState::kWaiting;
      return;
    }
    Forwarders().live.erase(this);
  }
  delete this;
}

void WeakSendCallback::ReleaseWaiting() {
  std::set<WeakSendCallback*> waiting;
  {
    std::lock_guard lock(Forwarders().lock);
    for (auto it = Forwarders().live.begin(); it != Forwarders().live.end();) {
      if ((*it)->m_state != EState::kWaiting) {
        ++it;
        continue;
      }
      waiting.insert(*it);
      it = Forwarders().live.erase(it);
    }
  }
  for (WeakSendCallback* forwarder : waiting) delete forwarder;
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

// A report may come before the send call returned: the sender's SendReturned frees this then.
void WeakSendCallback::OnSendCompleteAll(uint64_t sessionId, const std::set<std::string>& all,
                                         const std::set<std::string>& failed, int32_t errcode) {
  if (auto receiver = m_receiver.lock()) receiver->OnSendCompleteAll(sessionId, all, failed, errcode);
  {
    std::lock_guard lock(Forwarders().lock);
    if (m_state == EState::kSending) {
      m_state = EState::kReported;
      return;
    }
    Forwarders().live.erase(this);
  }
  delete this;
}

}  // namespace assistantOrvane
