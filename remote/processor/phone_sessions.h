// What the processor knows of each phone connection before and after logon: a
// connection is served only once it gave the current connection code (or,
// where the teacher allows it, no code), and a protobuf connection is bound to
// the controller id it logged on under, so it can act under no other phone's
// id. Keyed by connection kind and socket. An admitted connection is marked
// logged on at its transport, which stops timing its logon. The session also
// keeps the uid the phone last logged on under, so the close of its connection
// knows whose receives to let go even when a sender has meanwhile found the
// connection gone and reset the user in the registry. The processing thread
// admits, binds and forgets. Any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "remote/users/remote_connection.h"

class CPhoneSessions {
 public:
  // `phone` is the uid of a logon; a register admits before any.
  void Admit(int connectionKind, PhoneSocket socket, std::optional<uint32_t> controllerId,
             std::optional<uint32_t> phone = std::nullopt);
  bool IsAdmitted(int connectionKind, PhoneSocket socket) const;
  // The controller id a protobuf connection was admitted under; nothing for a
  // binary or unadmitted one.
  std::optional<uint32_t> BoundController(int connectionKind, PhoneSocket socket) const;
  // The uid the connection's phone last logged on under, if it did.
  std::optional<uint32_t> Phone(int connectionKind, PhoneSocket socket) const;
  // Its Phone, as it was.
  std::optional<uint32_t> Forget(int connectionKind, PhoneSocket socket);

 private:
  using Key = std::pair<int, PhoneSocket>;
  struct SSession {
    std::optional<uint32_t> controller;
    std::optional<uint32_t> phone;
  };
  mutable std::mutex m_lock;
  std::map<Key, SSession> m_admitted;
};
