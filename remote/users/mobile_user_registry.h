// Every phone that has logged on, by user id. The packet processor registers
// users at logon and unregisters them when their connection closes; senders
// take a snapshot and send to each user whose connection is still there. All
// state is under one lock; users leave the registry only as copies. Transports
// are asked about a connection outside that lock, because they take their own.
//
// The first phone holds the primary role (30) until it leaves; a phone logging
// on again under the primary's id gets it back. The registry keeps at most
// kMaxMobileUsers entries: a logon that would exceed it first drops users that
// have left, and is refused when every entry is in use.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "remote/users/mobile_user.h"

inline constexpr size_t kMaxMobileUsers = 256;

class CMobileUserRegistry {
 public:
  using Snapshot = std::map<uint32_t, CMobileUser>;

  static CMobileUserRegistry* GetInstance();

  std::optional<CMobileUser> Register(PhoneSocket socket, uint32_t userId, int connectionKind, const std::wstring& name);
  bool Unregister(uint32_t userId);
  std::optional<CMobileUser> Find(uint32_t userId) const;
  std::optional<CMobileUser> FindBySocket(PhoneSocket socket) const;
  std::optional<CMobileUser> FindFirstInUse() const;
  int GetProtocol(uint32_t userId) const;
  Snapshot TakeSnapshot() const;

  // False when the user is gone; a user whose transport no longer has its
  // connection is reset here.
  bool IsConnected(uint32_t userId);

  bool SetProtocol(uint32_t userId, int protocol);
  bool SetRole(uint32_t userId, int role);
  bool SetUserName(uint32_t userId, const std::wstring& name);
  // The ControllerType its envelopes carry, so answers address it as it names itself.
  bool SetControllerType(uint32_t userId, int controllerType);
  // The slides whose images the user was sent.
  bool AddRequestedSlide(uint32_t userId, int slide);
  bool ClearRequestedSlides(uint32_t userId);
  // The user's next sequence id, advanced; nothing for an unknown user.
  std::optional<uint32_t> NextSequence(uint32_t userId);
  int Count() const;

 private:
  void MakeRoom();
  void ResetLocked(CMobileUser& user);
  template <typename Change>
  bool Update(uint32_t userId, Change change) {
    std::lock_guard lock(m_lock);
    auto it = m_users.find(userId);
    if (it == m_users.end()) {
      return false;
    }
    change(it->second);
    return true;
  }

  mutable std::recursive_mutex m_lock;
  Snapshot m_users;
  std::optional<uint32_t> m_primary;
  int m_count = 0;
};
