/*
 * Keeps phone users in a map by id, beside a count of those in use and the id of the primary
 * phone. Register, Unregister and IsConnected change who is in use, and each must keep m_count in
 * step with the inUse flags. The setters go through Update, which changes an entry in place under
 * the lock and reports an unknown id as false. A user who leaves is reset but stays in the map, so
 * its sequence and protocol carry over to its next logon unless MakeRoom has dropped the entry by
 * then.
 */
#include "remote/users/mobile_user_registry.h"

#include "core/thread/singleton.h"

CMobileUserRegistry* CMobileUserRegistry::GetInstance() { return orva::CSingleton<CMobileUserRegistry>::GetInstance(); }

// The caller holds m_lock. Entries not in use go in order of id, and only as many as needed: at
// 256 entries one erase leaves 255 and the loop ends.
void CMobileUserRegistry::MakeRoom() {
  for (auto it = m_users.begin(); it != m_users.end() && m_users.size() >= kMaxMobileUsers;) {
    it = it->second.inUse ? std::next(it) : m_users.erase(it);
  }
}

// The caller holds m_lock and has already lowered m_count. Clearing m_primary leaves the role open
// for the next Register; phones already registered are not promoted.
void CMobileUserRegistry::ResetLocked(CMobileUser& user) {
  if (m_primary == user.userId) {
    m_primary.reset();
  }
  user.Reset();
}

std::optional<CMobileUser> CMobileUserRegistry::Register(PhoneSocket socket, uint32_t userId, int connectionKind,
                                                         const std::wstring& name) {
  std::lock_guard lock(m_lock);
  auto it = m_users.find(userId);
  if (it == m_users.end()) {
    MakeRoom();
    if (m_users.size() >= kMaxMobileUsers) {
      return std::nullopt;
    }
    it = m_users.emplace(userId, CMobileUser{}).first;
  } else if (it->second.inUse) {
    // The entry is still counted from its earlier logon, so this balances the increment below and
    // the total stays the same.
    --m_count;
  }
  // With no primary, phone 7 gets role 30 and phone 9 after it gets 6. Once 7 is reset, the next
  // phone to register gets 30.
  const bool primary = !m_primary || *m_primary == userId;
  if (primary) {
    m_primary = userId;
  }
  it->second.Assign(socket, userId, primary ? kRolePrimary : kRoleSecondary, connectionKind, name);
  ++m_count;
  return it->second;
}

bool CMobileUserRegistry::Unregister(uint32_t userId) {
  std::lock_guard lock(m_lock);
  auto it = m_users.find(userId);
  if (it == m_users.end()) {
    return false;
  }
  // A second call for the same id still returns true, but finds inUse at 0 and leaves the count
  // alone.
  if (it->second.inUse && m_count > 0) {
    --m_count;
  }
  ResetLocked(it->second);
  return true;
}

std::optional<CMobileUser> CMobileUserRegistry::Find(uint32_t userId) const {
  std::lock_guard lock(m_lock);
  auto it = m_users.find(userId);
  if (it == m_users.end()) {
    return std::nullopt;
  }
  return it->second;
}

std::optional<CMobileUser> CMobileUserRegistry::FindBySocket(PhoneSocket socket) const {
  std::lock_guard lock(m_lock);
  for (const auto& [id, user] : m_users) {
    // Reset entries all carry kNoPhoneSocket, so without the inUse test a lookup of that value
    // would match one of them.
    if (user.inUse && user.socket == socket) {
      return user;
    }
  }
  return std::nullopt;
}

// First means the lowest user id, as the map is ordered by id, not the earliest logon.
std::optional<CMobileUser> CMobileUserRegistry::FindFirstInUse() const {
  std::lock_guard lock(m_lock);
  for (const auto& [id, user] : m_users) {
    if (user.inUse) {
      return user;
    }
  }
  return std::nullopt;
}

int CMobileUserRegistry::GetProtocol(uint32_t userId) const {
  auto user = Find(userId);
  return user ? user->protocol : 0;
}

CMobileUserRegistry::Snapshot CMobileUserRegistry::TakeSnapshot() const {
  std::lock_guard lock(m_lock);
  return m_users;
}

// The entry can change between the two lookups. If the copy holds socket 12 and the phone has
// since registered with socket 15, the entry is left as it is, and the answer for 12 is still
// false.
bool CMobileUserRegistry::IsConnected(uint32_t userId) {
  auto user = Find(userId);
  if (!user || !user->connected) {
    return false;
  }
  if (RemoteConnectionHasClient(user->connectionKind, user->socket)) {
    return true;
  }
  std::lock_guard lock(m_lock);
  auto it = m_users.find(userId);
  // Only the connection that was asked about is reset: the phone may have
  // logged on again on a new one meanwhile.
  if (it != m_users.end() && it->second.socket == user->socket && it->second.connectionKind == user->connectionKind) {
    if (it->second.inUse && m_count > 0) {
      --m_count;
    }
    ResetLocked(it->second);
  }
  return false;
}

bool CMobileUserRegistry::SetProtocol(uint32_t userId, int protocol) {
  return Update(userId, [protocol](CMobileUser& user) { user.protocol = protocol; });
}

bool CMobileUserRegistry::SetRole(uint32_t userId, int role) {
  return Update(userId, [role](CMobileUser& user) { user.role = role; });
}

bool CMobileUserRegistry::SetUserName(uint32_t userId, const std::wstring& name) {
  return Update(userId, [&name](CMobileUser& user) { user.userName = name.substr(0, kMaxMobileUserName); });
}

bool CMobileUserRegistry::SetControllerType(uint32_t userId, int controllerType) {
  return Update(userId, [controllerType](CMobileUser& user) { user.controllerType = controllerType; });
}

bool CMobileUserRegistry::AddRequestedSlide(uint32_t userId, int slide) {
  return Update(userId, [slide](CMobileUser& user) { user.requestedSlides.insert(slide); });
}

bool CMobileUserRegistry::ClearRequestedSlides(uint32_t userId) {
  return Update(userId, [](CMobileUser& user) { user.requestedSlides.clear(); });
}

std::optional<uint32_t> CMobileUserRegistry::NextSequence(uint32_t userId) {
  std::optional<uint32_t> sequence;
  // Hands out the value before the increment: a new user gets 1, then 2. Logging on again does not
  // restart it.
  Update(userId, [&sequence](CMobileUser& user) { sequence = user.sequence++; });
  return sequence;
}

int CMobileUserRegistry::Count() const {
  std::lock_guard lock(m_lock);
  return m_count;
}
