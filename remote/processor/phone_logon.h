// A phone's logon (1/1: uid, name, phone-login flag, an unused int, then the
// connection code as text) and the code check it shares with the protobuf
// register (16). The code is compared in constant time and never logged. A
// phone that gives no code is let in only while [Phone] RequireConnectionCode
// is 0; a wrong code is refused either way. Processing thread only.
#pragma once

#include <string>

#include "app/settings/setting_keys.h"
#include "remote/processor/phone_packet_types.h"
#include "remote/processor/phone_sessions.h"

namespace setting {
inline constexpr SSettingKey kRequireConnectionCode{L"Phone", L"RequireConnectionCode", L"1"};
}

bool ConnectionCodeAccepted(const std::string& given);

class CPhoneLogon {
 public:
  explicit CPhoneLogon(CPhoneSessions& sessions) : m_sessions(sessions) {}

  // Admits the connection, registers the phone and answers 1/1 (in use,
  // role); a refused code closes the connection. False when nothing was
  // registered. The sender of a logged-on packet becomes the new uid.
  bool Logon(SPhonePacket& packet);

 private:
  CPhoneSessions& m_sessions;
};
