// What the processor knows of each phone connection before and after logon: a
// connection is served only once it gave the current connection code (or,
// where the teacher allows it, no code), and a protobuf connection is bound to
// the controller id it logged on under, so it can act under no other phone's
// id. Keyed by connection kind and socket. An admitted connection is marked
// logged on at its transport, which stops timing its logon. The processing
// thread admits and binds; the transports' close callbacks forget. Any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "remote/users/remote_connection.h"

class CPhoneSessions {
 public:
  void Admit(int connectionKind, PhoneSocket socket, std::optional<uint32_t> controllerId);
  bool IsAdmitted(int connectionKind, PhoneSocket socket) const;
  // The controller id a protobuf connection was admitted under; nothing for a
  // binary or unadmitted one.
  std::optional<uint32_t> BoundController(int connectionKind, PhoneSocket socket) const;
  void Forget(int connectionKind, PhoneSocket socket);

 private:
  using Key = std::pair<int, PhoneSocket>;
  mutable std::mutex m_lock;
  std::map<Key, std::optional<uint32_t>> m_admitted;
};
