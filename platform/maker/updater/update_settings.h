// Where updates come from and whom they must be signed by, read from the
// program's Setting\Config.ini [Update] section by both the program and the
// updater, so the two always agree. The public key is the one this build
// ships (its private half never leaves the release machine); a test world
// names its own key here.
#pragma once

#include <string>

struct SUpdateSettings {
  std::wstring host;              // release and pre-release channels, plain HTTP
  std::wstring lanHost;           // the classroom's own update host; empty: none
  std::wstring publicKey;         // Ed25519, 64 hexadecimal digits
  std::wstring preReleaseMarker;  // a file whose presence selects the pre-release channel
};

SUpdateSettings ReadUpdateSettings();

// The channel folders on the update host, ending with a slash.
inline constexpr wchar_t kReleaseChannel[] = L"/v0.1/static/ppt/final_update/update/";
inline constexpr wchar_t kPreReleaseChannel[] = L"/v0.1/static/ppt/final_update/pre_update/";
