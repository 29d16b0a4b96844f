/*
 * Keeps one record per connection kind and socket, and having a record is what makes a connection
 * admitted. Admit creates or updates it, the readers look it up without adding one, and Forget
 * removes it. Each method takes the lock for itself, so two calls in a row are not one atomic
 * step.
 */
#include "remote/processor/phone_sessions.h"

void CPhoneSessions::Admit(int connectionKind, PhoneSocket socket, std::optional<uint32_t> controllerId,
                           std::optional<uint32_t> phone) {
  {
    std::lock_guard lock(m_lock);
    SSession& session = m_admitted[{connectionKind, socket}];
    // The first controller id given stays bound: a later Admit under another id leaves it alone
    // until Forget drops the record.
    if (!session.controller) {
      session.controller = controllerId;
    }
    // Unlike the controller, the newest uid wins; an Admit without one keeps the old.
    if (phone) {
      session.phone = phone;
    }
  }
  // Told outside the lock's scope, so the mutex is not held during the call.
  MarkRemoteConnectionLoggedOn(connectionKind, socket);
}

bool CPhoneSessions::IsAdmitted(int connectionKind, PhoneSocket socket) const {
  std::lock_guard lock(m_lock);
  return m_admitted.count({connectionKind, socket}) > 0;
}

std::optional<uint32_t> CPhoneSessions::BoundController(int connectionKind, PhoneSocket socket) const {
  std::lock_guard lock(m_lock);
  auto it = m_admitted.find({connectionKind, socket});
  return it == m_admitted.end() ? std::nullopt : it->second.controller;
}

std::optional<uint32_t> CPhoneSessions::Phone(int connectionKind, PhoneSocket socket) const {
  std::lock_guard lock(m_lock);
  auto it = m_admitted.find({connectionKind, socket});
  return it == m_admitted.end() ? std::nullopt : it->second.phone;
}

std::optional<uint32_t> CPhoneSessions::Forget(int connectionKind, PhoneSocket socket) {
  std::lock_guard lock(m_lock);
  auto it = m_admitted.find({connectionKind, socket});
  if (it == m_admitted.end()) {
    return std::nullopt;
  }
  const std::optional<uint32_t> phone = it->second.phone;
  m_admitted.erase(it);
  return phone;
}
