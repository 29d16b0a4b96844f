// What keeps a credential off the wire in the clear, for every libcurl
// transfer of the program whichever engine runs it: a request that carries a
// bearer or MAC authorisation, the platform's API key, a session cookie or a
// session in its address goes only to an https address, and a secure transfer checks the server's
// certificate and name against the system's authorities (plus the one extra
// authority a test environment names). Callers pick https for such requests;
// the engines refuse the ones that would still go out in the clear, before
// anything is sent.
#pragma once

#include <curl/curl.h>

#include <string>

// The port that selects https in the transfer engine's AddTask.
inline constexpr int kSecurePort = 443;
// The result an engine reports for a credential it would not send in the clear.
inline constexpr CURLcode kClearCredentialRefused = CURLE_USE_SSL_FAILED;

bool IsSecureUrl(const std::string& url);
// One header line ("Name: value") or a block of them separated by CR LF.
bool CarriesCredential(const std::string& headers);
bool CarriesCredential(const std::wstring& headers);
// A path or whole address whose query names a session ("session", "session_id").
bool CarriesSession(const std::string& address);
bool CarriesSession(const std::wstring& address);
// False when the headers or the address carry a credential and the address is not https.
bool MaySend(const std::string& url, const std::string& headers);
bool MaySend(const std::string& url, const std::wstring& headers);

// Certificate and host-name checks on, and the test authority trusted when one is named.
void CheckPeer(CURL* easy);
