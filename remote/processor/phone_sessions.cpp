#include "remote/processor/phone_sessions.h"

void CPhoneSessions::Admit(int connectionKind, PhoneSocket socket, std::optional<uint32_t> controllerId) {
  {
    std::lock_guard lock(m_lock);
    auto& bound = m_admitted[{connectionKind, socket}];
    if (!bound) {
      bound = controllerId;
    }
  }
  MarkRemoteConnectionLoggedOn(connectionKind, socket);
}

bool CPhoneSessions::IsAdmitted(int connectionKind, PhoneSocket socket) const {
  std::lock_guard lock(m_lock);
  return m_admitted.count({connectionKind, socket}) > 0;
}

std::optional<uint32_t> CPhoneSessions::BoundController(int connectionKind, PhoneSocket socket) const {
  std::lock_guard lock(m_lock);
  auto it = m_admitted.find({connectionKind, socket});
  return it == m_admitted.end() ? std::nullopt : it->second;
}

void CPhoneSessions::Forget(int connectionKind, PhoneSocket socket) {
  std::lock_guard lock(m_lock);
  m_admitted.erase({connectionKind, socket});
}
