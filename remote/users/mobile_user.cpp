/*
 * Fills and clears one phone user's record, without any locking of its own.
 */
#include "remote/users/mobile_user.h"

// Keeps userId, userName, controllerType, sequence and protocol; the registry's map still finds
// the entry.
void CMobileUser::Reset() {
  connected = 0;
  inUse = 0;
  role = kRoleReset;
  socket = kNoPhoneSocket;
  connectionKind = 0;
  requestedSlides.clear();
}

void CMobileUser::Assign(PhoneSocket newSocket, uint32_t id, int newRole, int kind, const std::wstring& name) {
  socket = newSocket;
  userId = id;
  role = newRole;
  connectionKind = kind;
  userName = name.substr(0, kMaxMobileUserName);
  inUse = 1;
  connected = 1;
  requestedSlides.clear();
}
