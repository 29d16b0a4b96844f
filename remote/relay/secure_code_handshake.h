// The secure-code handshake with the secure-code service: the service's RSA
// public key (/info), a check code (/code), and the check of the secure code
// made from them (/check), each an HTTP GET whose path carries this computer's
// presentation id. The secure code is the base64 of the check code's bytes
// encrypted with the key (PKCS #1 v1.5); it travels URL-encoded, since base64
// has '+', '/' and '='. At most kMaxHandshakeRequests requests are made until
// ResetCount; a failed transfer or an answer that is not a JSON object ends
// the attempt where it is. A valid code is reported through the hook. Answers
// arrive on the UI thread (or the engine's worker), one at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

class CHttpTaskManager;

inline constexpr int kMaxHandshakeRequests = 14;

class CSecureCodeHandshake {
 public:
  struct SHooks {
    std::function<uint32_t()> presentationId;
    std::function<void()> onValid;
  };

  CSecureCodeHandshake(CHttpTaskManager* engine, std::wstring host, int port, SHooks hooks,
                       std::chrono::milliseconds errorWait);

  void Start();
  void ResetCount();
  int RequestCount() const;
  std::string SecureCode() const;
  std::string PublicKey() const;

  // The PEM text of a public key from its base64 body.
  static std::string PemFromBody(const std::string& body);

 private:
  bool Request(const wchar_t* name, const std::wstring& leaf, bool (CSecureCodeHandshake::*handler)(void*));
  bool OnPublicKey(void* result);
  bool OnCheckCode(void* result);
  bool OnCheck(void* result);
  void GetPublicKey();
  void GetCheckCode();
  void CheckSecureCode();

  CHttpTaskManager* m_engine;
  std::wstring m_host;
  int m_port;
  SHooks m_hooks;
  std::chrono::milliseconds m_errorWait;
  mutable std::mutex m_lock;
  int m_requests = 0;
  std::string m_publicKey;
  std::string m_checkCode;
  std::string m_secureCode;
};
