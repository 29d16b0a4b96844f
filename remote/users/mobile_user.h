// One phone user as the registry keeps it. Callers receive copies, so a user
// read on one thread never changes under it while another thread resets it.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "remote/users/remote_connection.h"

inline constexpr int kRolePrimary = 30;
inline constexpr int kRoleSecondary = 6;
inline constexpr int kRoleReset = 1;
inline constexpr int kProtocolBinary = 1;
inline constexpr int kProtocolProto = 2;
inline constexpr size_t kMaxMobileUserName = 259;

class CMobileUser {
 public:
  void Reset();
  void Assign(PhoneSocket newSocket, uint32_t id, int newRole, int kind, const std::wstring& name);

  uint32_t userId = 0;
  PhoneSocket socket = kNoPhoneSocket;
  int role = kRoleReset;
  int connectionKind = 0;
  int inUse = 0;
  int connected = 0;
  std::wstring userName;
  std::set<int> requestedSlides;
  int controllerType = 1;
  uint32_t sequence = 1;
  int protocol = kProtocolBinary;
};
